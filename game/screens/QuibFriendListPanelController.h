#pragma once

#include "engine/core/Event.h"
#include "library/online/PlayFabFriend.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/TabViewPanelWithListViewContentController.h"

#include <string>
#include <vector>

namespace Zintra {

// The friends list: the player's own friend code, then one line per friend and a last line for
// adding a friend. A tap on a friend raises PlayerSelectedFromListEvent with the friend's code, a
// tap on the last line AddFriendSelectedEvent. The friends are handed in as shown; SetFriends
// refills the list.
class QuibFriendListPanelController
    : public Orvalis::UserInterface::PanelSystem::TabViewPanelWithListViewContentController {
public:
    static constexpr const char* ADD_FRIEND_KEY = "AddAFriendListViewItem";
    static constexpr const char* ADD_FRIEND_TEXT = "+ Add A Friend";
    static constexpr const char* FRIEND_CODE_TEXT = "PlayersFriendCode";
    static constexpr const char* FRIEND_NAME_TEXT = "FriendName";

    struct FriendLine {
        std::string label;
        std::string playFabId;
    };

    Engine::Event<std::string, QuibFriendListPanelController, QuibFriendListPanelController>
        AddFriendSelectedEvent;
    Engine::Event<std::string, QuibFriendListPanelController, QuibFriendListPanelController>
        PlayerSelectedFromListEvent;

    // The confirmed friends in order, each by name or, without one, by friend code; pending
    // additions are not listed.
    [[nodiscard]] static std::vector<FriendLine>
    FriendLinesOf(const std::vector<Orvalis::Cloud::PlayfabIntegration::PlayFabFriend>& friends);

    // Once: the code and the friends, then the list is built.
    void SetContent(const std::string& playFabId, std::vector<FriendLine> friends);
    void UpdatePlayerPlayFabId(const std::string& playfabId);
    void SetFriends(std::vector<FriendLine> friends);
    // Long lists scroll; each opening starts at the top.
    void ScrollToTop();

protected:
    void OnCreateListViewContent(ListView& lvcc) override;
    void OnRefreshListViewContent(ListView& lvcc) override;

private:
    void UpdateFriendList(ListView& lvcc);
    void OnListViewItemSelected(ListView* sender, ListView::Row* const& pecc);

    std::vector<FriendLine> friendLines;
    std::vector<Engine::Subscription> listSelections;
};

} // namespace Zintra
