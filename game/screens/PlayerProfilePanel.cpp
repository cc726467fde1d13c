/*
 * Steps one button through add, remove and confirm by giving it a new text, colour and handler
 * each time. ShowPlayer stores the player's id and resets the tap count; the friend flag and that
 * count then decide which state is drawn. The tap handlers pass the stored id to the callbacks
 * given at construction. The friend state is not changed here, so newer details have to come in
 * through UpdatePlayerProfilePanel.
 */
#include "game/screens/PlayerProfilePanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "library/ui/PanelController.h"
#include "library/util/TextTools.h"

namespace Zintra {

using Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr;
using Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler;

namespace {
constexpr Engine::Color CONFIRM_RED{0.86f, 0.15f, 0.15f, 1.0f};
} // namespace

PlayerProfilePanel::PlayerProfilePanel(PanelController& panel, FriendAction addFriend,
                                       FriendAction removeFriend)
    : panel(panel), addFriend(std::move(addFriend)), removeFriend(std::move(removeFriend)) {}

void PlayerProfilePanel::ShowPlayer(const PlayerProfileDetails& player, bool useNames) {
    // Reset even for a player without an id, for whom nothing else happens: the panel is not shown
    // and the former id stays.
    friendRemovalConfirmationClickCount = 0;
    if (player.PlayFabId.empty()) {
        return;
    }
    // Kept in upper case, so the callbacks receive that form, while the labels show the id as it
    // was given.
    currentSelectedPlayerProfileId = Orvalis::Utilities::UpperCase(player.PlayFabId);
    UpdatePlayerProfilePanel(player, useNames);
    panel.ShowPanel(true);
}

void PlayerProfilePanel::UpdatePlayerProfilePanel(const PlayerProfileDetails& player, bool useNames) {
    panel.ModifyTextLabelUI("PlayerNameText",
                            useNames && !player.DisplayName.empty() ? player.DisplayName : player.PlayFabId);
    panel.ModifyTextLabelUI("FriendCodeText", player.PlayFabId);
    panel.ModifyTextLabelUI("LocationText", player.Location.empty() ? UNKNOWN_LOCATION : player.Location);
    if (!player.isFriend) {
        SetButton(ADD_TO_FRIENDS, false, true, &PlayerProfilePanel::OnAddFriendSelectedInProfilePanel);
    } else if (friendRemovalConfirmationClickCount == 0) {
        // This tap must leave the panel open, or there would be nothing left to confirm on.
        SetButton(REMOVE_FRIEND, false, false, &PlayerProfilePanel::OnRemoveFriendSelectedInProfilePanel);
    } else {
        SetButton(CONFIRM_REMOVAL, true, true, &PlayerProfilePanel::OnRemoveFriendSelectedInProfilePanel);
    }
    // Nobody adds or removes themselves.
    panel.SetButtonActiveState(ADD_REMOVE_BUTTON, !player.isCurrentPlayer);
}

void PlayerProfilePanel::SetButton(const char* text, bool confirming, bool closesPanel,
                                   void (PlayerProfilePanel::*onTap)(void*,
                                                                     const PanelButtonClickEventArgsPtr&)) {
    panel.ModifyTextLabelUI(ADD_REMOVE_TEXT, text);
    // Only the button turns red: its white label stays readable on it.
    if (Engine::Button* button = panel.GetButton(ADD_REMOVE_BUTTON)) {
        if (auto* image = button->Owner().GetComponent<Engine::Image>()) {
            image->SetColor(confirming ? CONFIRM_RED : Engine::Color::White());
        }
    }
    // The same button serves all the states, so the former state's handler is cleared before the
    // new one is bound.
    panel.ClearButtonListeners(ADD_REMOVE_BUTTON);
    panel.SetPanelButtonDetails(ADD_REMOVE_BUTTON, PanelButtonClickHandler::Bind(this, onTap), closesPanel);
}

void PlayerProfilePanel::OnRemoveFriendSelectedInProfilePanel(void*, const PanelButtonClickEventArgsPtr&) {
    // The first tap sees 0 and leaves 1, so the second goes on to removeFriend. A redraw between
    // the two finds the 1 and keeps the confirmation.
    if (friendRemovalConfirmationClickCount++ == 0) {
        SetButton(CONFIRM_REMOVAL, true, true, &PlayerProfilePanel::OnRemoveFriendSelectedInProfilePanel);
        return;
    }
    removeFriend(currentSelectedPlayerProfileId);
}

void PlayerProfilePanel::OnAddFriendSelectedInProfilePanel(void*, const PanelButtonClickEventArgsPtr&) {
    addFriend(currentSelectedPlayerProfileId);
}

} // namespace Zintra
