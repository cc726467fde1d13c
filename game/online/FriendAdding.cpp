/*
 * Takes a friend code from the panel to the backend and the outcome back to the player.
 * OnAddFriend only sends the code; the result comes in through OnAddFriendSuccess or
 * OnAddFriendFail. A success may also pay points through FriendReward, and then the preferences
 * are saved and the points redrawn.
 */
#include "game/online/FriendAdding.h"

#include "game/online/FriendReward.h"
#include "library/online/PlayFabManager.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "library/util/TextTools.h"

namespace Zintra::Cloud {

using Orvalis::Cloud::PlayfabIntegration::FriendAddFailure;
using Orvalis::Utilities::Trimmed;

FriendAdding::FriendAdding(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                           Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui,
                           Orvalis::Persistence::PreferencesManager& preferences, FriendReward& reward,
                           Orvalis::UserInterface::PanelSystem::PanelController* addFriendPanel,
                           Orvalis::UserInterface::PanelSystem::PanelController* rewardPanel,
                           std::function<void()> pointsChanged, std::function<void()> friendsChanged)
    : manager(manager), ui(ui), preferences(preferences), reward(reward), addFriendPanel(addFriendPanel),
      rewardPanel(rewardPanel), pointsChanged(std::move(pointsChanged)),
      friendsChanged(std::move(friendsChanged)) {}

void FriendAdding::OnAddFriendSelectedEvent() {
    if (addFriendPanel != nullptr) {
        addFriendPanel->SetInputFieldText(FRIEND_CODE_FIELD, "");
        addFriendPanel->ShowPanel(true);
    }
}

// A missing panel counts as an empty code, so past the check the panel is known to exist and is
// used without a null test. A field of blanks trims to nothing and gets the error box, while " AB1
// " is sent as "AB1".
void FriendAdding::OnAddFriend() {
    const std::string code = addFriendPanel != nullptr
                                 ? Trimmed(addFriendPanel->GetInputFieldText(FRIEND_CODE_FIELD).value_or(""))
                                 : "";
    if (code.empty()) {
        ShowError(ADD_FRIEND_ERROR, NOT_ADDED_TEXT);
        return;
    }
    addFriendPanel->ClosePanel(false);
    manager.AddFriend(code);
}

// The four refusals share one box name and differ in text; the box for an empty code has another
// name.
void FriendAdding::OnAddFriendFail(FriendAddFailure failure) {
    switch (failure) {
    case FriendAddFailure::UnknownCode:
        ShowError(ADD_FRIEND_FAIL, UNKNOWN_CODE_TEXT);
        return;
    case FriendAddFailure::OwnCode:
        ShowError(ADD_FRIEND_FAIL, OWN_CODE_TEXT);
        return;
    case FriendAddFailure::AlreadyFriend:
        ShowError(ADD_FRIEND_FAIL, ALREADY_FRIEND_TEXT);
        return;
    case FriendAddFailure::NotAdded:
        ShowError(ADD_FRIEND_FAIL, NOT_ADDED_TEXT);
        return;
    }
}

void FriendAdding::ShowError(const char* boxName, const char* text) {
    ui.ShowMessageBox(boxName, "Error", text, "Close", "", true);
}

void FriendAdding::OnAddFriendSuccess(const std::string& friendId) {
    // Confirmations that come while the box is still open do not show it again.
    if (!ui.IsMessageBoxShowing(ADD_FRIEND_SUCCESS)) {
        ui.ShowMessageBox(ADD_FRIEND_SUCCESS, ADDED_TITLE, ADDED_TEXT, "Close", "", true);
    }
    // FriendReward changes the records and the balance without writing them, so they are saved
    // here before anything is shown. With 0 points, for a friend already paid or one past the
    // limit, the save and the reward panel are skipped.
    if (const std::int64_t points = reward.RewardFriendAdded(friendId); points > 0) {
        preferences.SavePreferences();
        if (rewardPanel != nullptr) {
            rewardPanel->ModifyTextLabelUI(REWARD_POINTS_TEXT, std::to_string(points) + " Quib Points");
            rewardPanel->ShowPanel(true);
        }
        pointsChanged();
    }
    // The friends list has changed whether or not points were paid.
    friendsChanged();
}

} // namespace Zintra::Cloud
