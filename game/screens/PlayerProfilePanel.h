#pragma once

#include "library/ui/PanelButtonClickEventArgs.h"

#include <functional>
#include <string>

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
}

namespace Zintra {

// What the profile panel shows of one player, and how the player stands to them.
struct PlayerProfileDetails {
    std::string DisplayName;
    std::string PlayFabId;
    std::string Location;
    // In the friend list in any state, pending ones included.
    bool isFriend = false;
    bool isCurrentPlayer = false;
};

// The player profile panel: name, friend code, location and one button that adds the player as a
// friend or removes them. Removal takes two taps on the same showing: the first turns the button
// into a red confirmation, and picking a player again starts over.
class PlayerProfilePanel {
public:
    using PanelController = Orvalis::UserInterface::PanelSystem::PanelController;
    using FriendAction = std::function<void(const std::string& playFabId)>;

    static constexpr const char* ADD_REMOVE_BUTTON = "AddRemoveFriendButton";
    static constexpr const char* ADD_REMOVE_TEXT = "AddRemoveButtonText";
    static constexpr const char* REMOVE_FRIEND = "Remove Friend";
    static constexpr const char* CONFIRM_REMOVAL = "Confirm Removal";
    static constexpr const char* ADD_TO_FRIENDS = "Add To Friends";
    static constexpr const char* UNKNOWN_LOCATION = "Unknown";

    PlayerProfilePanel(PanelController& panel, FriendAction addFriend, FriendAction removeFriend);

    // A player picked from a list: the removal taps start over and the panel shows modally.
    void ShowPlayer(const PlayerProfileDetails& player, bool useNames);
    // Redraws for newer details of the same player, keeping a removal tapped once.
    void UpdatePlayerProfilePanel(const PlayerProfileDetails& player, bool useNames);

    [[nodiscard]] const std::string& CurrentSelectedPlayerProfileId() const {
        return currentSelectedPlayerProfileId;
    }
    [[nodiscard]] PanelController& Panel() const { return panel; }

private:
    void OnRemoveFriendSelectedInProfilePanel(
        void* sender, const Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr& args);
    void OnAddFriendSelectedInProfilePanel(
        void* sender, const Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr& args);
    void SetButton(const char* text, bool confirming, bool closesPanel,
                   void (PlayerProfilePanel::*onTap)(
                       void*, const Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr&));

    PanelController& panel;
    FriendAction addFriend;
    FriendAction removeFriend;
    std::string currentSelectedPlayerProfileId;
    int friendRemovalConfirmationClickCount = 0;
};

} // namespace Zintra
