/*
 * Turns a list of friends into tappable rows and turns taps back into events. The lines to show
 * are held in one member, which both the first build and each refresh read, so that member has to
 * be set before the base class is asked to build or refill. A tap comes back through one handler
 * that tells the add line from a friend by the name of the row's object.
 */
#include "game/screens/QuibFriendListPanelController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "library/ui/ListViewContentController.h"

namespace Zintra {

namespace {
// The add-a-friend line stands out from the friends in a light violet.
constexpr Engine::Color ADD_FRIEND_HIGHLIGHT{229.0f / 255.0f, 120.0f / 255.0f, 253.0f / 255.0f,
                                             100.0f / 255.0f};
} // namespace

std::vector<QuibFriendListPanelController::FriendLine> QuibFriendListPanelController::FriendLinesOf(
    const std::vector<Orvalis::Cloud::PlayfabIntegration::PlayFabFriend>& friends) {
    std::vector<FriendLine> lines;
    for (const auto& entry : friends) {
        if (entry.Verified) {
            lines.push_back(
                {entry.DisplayName.empty() ? entry.PlayFabId : entry.DisplayName, entry.PlayFabId});
        }
    }
    return lines;
}

void QuibFriendListPanelController::SetContent(const std::string& playFabId,
                                               std::vector<FriendLine> friends) {
    // The base class's build comes last because it leads to OnCreateListViewContent, which reads
    // friendLines.
    UpdatePlayerPlayFabId(playFabId);
    friendLines = std::move(friends);
    TabViewPanelWithListViewContentController::SetContent();
}

void QuibFriendListPanelController::UpdatePlayerPlayFabId(const std::string& playfabId) {
    ModifyTextLabelUI(FRIEND_CODE_TEXT, playfabId);
}

void QuibFriendListPanelController::SetFriends(std::vector<FriendLine> friends) {
    friendLines = std::move(friends);
    RefreshListViewContent();
}

void QuibFriendListPanelController::ScrollToTop() {
    if (auto* scroll = Owner().GetComponentInChildren<Engine::ScrollRect>(true)) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void QuibFriendListPanelController::OnCreateListViewContent(ListView& lvcc) {
    UpdateFriendList(lvcc);
    // Subscribed at creation and not in the refresh, so refilling the rows adds no second handler;
    // the subscription is kept as long as the panel.
    listSelections.push_back(
        lvcc.ListViewItemSelectedEvent.Subscribe(ListView::ItemSelectedEvent::Handler::Bind(
            this, &QuibFriendListPanelController::OnListViewItemSelected)));
}

void QuibFriendListPanelController::OnRefreshListViewContent(ListView& lvcc) {
    TabViewPanelWithListViewContentController::OnRefreshListViewContent(lvcc);
    UpdateFriendList(lvcc);
}

void QuibFriendListPanelController::UpdateFriendList(ListView& lvcc) {
    for (const FriendLine& line : friendLines) {
        if (auto* row = lvcc.CreateNewListViewItem()) {
            row->SetTextContent(FRIEND_NAME_TEXT, line.label);
            row->SetIdTag(line.playFabId);
        }
    }
    // Added after the friends and even when there are none: three friends give four rows.
    if (auto* row = lvcc.CreateNewListViewItem(ADD_FRIEND_HIGHLIGHT)) {
        row->SetTextContent(FRIEND_NAME_TEXT, ADD_FRIEND_TEXT);
        row->SetIdTag("");
        row->Host().SetName(ADD_FRIEND_KEY);
    }
}

void QuibFriendListPanelController::OnListViewItemSelected(ListView*, ListView::Row* const& pecc) {
    if (pecc == nullptr) {
        return;
    }
    // The name is tested before the id, so the add line is recognised whatever its id. Under any
    // other name, a row without an id raises nothing.
    if (pecc->Host().Name() == ADD_FRIEND_KEY) {
        AddFriendSelectedEvent.Invoke(this, pecc->IdTag());
    } else if (!pecc->IdTag().empty()) {
        PlayerSelectedFromListEvent.Invoke(this, pecc->IdTag());
    }
}

} // namespace Zintra
