#pragma once

#include "library/online/PlayFabFriendBook.h"

#include <functional>
#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabManager;
}
namespace Orvalis::Persistence {
class PreferencesManager;
}
namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra::Cloud {

class FriendReward;

// Adding a friend by code: the add-friend panel sends the code typed, and the backend's answer is
// told in a message box that says why an addition failed; a confirmed friend among the first
// ones earns the reward, shown on the points panel.
class FriendAdding {
public:
    static constexpr const char* FRIEND_CODE_FIELD = "FriendCodeInputField";
    // On the points reward panel; the title screen has its own QuibPointsText.
    static constexpr const char* REWARD_POINTS_TEXT = "RewardPointsText";
    static constexpr const char* ADD_FRIEND_ERROR = "AddFriendError";
    static constexpr const char* ADD_FRIEND_FAIL = "AddFriendFail";
    static constexpr const char* ADD_FRIEND_SUCCESS = "AddFriendSuccessMessageBox";
    static constexpr const char* NOT_ADDED_TEXT =
        "Unabled to add friend. Please verify the friend code and try again.";
    static constexpr const char* UNKNOWN_CODE_TEXT =
        "No player has this friend code. Please verify the friend code and try again.";
    static constexpr const char* OWN_CODE_TEXT = "This is your own friend code. Ask your friend for theirs.";
    static constexpr const char* ALREADY_FRIEND_TEXT = "This player is already your friend.";
    static constexpr const char* ADDED_TITLE = "Friend Added!";
    static constexpr const char* ADDED_TEXT =
        "Note: It may take a moment to update your Friend List and Leaderboards.";

    // pointsChanged redraws the points on the screens, friendsChanged the friends list.
    FriendAdding(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                 Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui,
                 Orvalis::Persistence::PreferencesManager& preferences, FriendReward& reward,
                 Orvalis::UserInterface::PanelSystem::PanelController* addFriendPanel,
                 Orvalis::UserInterface::PanelSystem::PanelController* rewardPanel,
                 std::function<void()> pointsChanged, std::function<void()> friendsChanged);

    // The add-a-friend line: the panel opens with an empty field.
    void OnAddFriendSelectedEvent();
    // Its add button: a code without its surrounding blanks goes to the backend and the panel closes.
    void OnAddFriend();
    void OnAddFriendSuccess(const std::string& friendId);
    void OnAddFriendFail(Orvalis::Cloud::PlayfabIntegration::FriendAddFailure failure);

private:
    void ShowError(const char* boxName, const char* text);

    Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui;
    Orvalis::Persistence::PreferencesManager& preferences;
    FriendReward& reward;
    Orvalis::UserInterface::PanelSystem::PanelController* addFriendPanel;
    Orvalis::UserInterface::PanelSystem::PanelController* rewardPanel;
    std::function<void()> pointsChanged;
    std::function<void()> friendsChanged;
};

} // namespace Zintra::Cloud
