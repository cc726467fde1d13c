#pragma once

#include "engine/core/Subscription.h"
#include "library/ui/PanelButtonClickEventArgs.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra {

class PlayerProfilePanel;
class QuibFriendListPanelController;
class ZintraController;
class ZintraScreens;

// The friends screens: the friends list with the player's friend code, the add-friend panel and
// the player profile. The list's COPY button puts the friend code on the clipboard. Their panels come in
// their own scene file; set-up moves them onto the user interface manager's canvas like every other panel.
// The list opens from a board's add-friend button and is drawn from the backend cache each time it opens or
// the friends change.
class FriendsScreens {
public:
    using ClickArgs = Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr;
    using PanelController = Orvalis::UserInterface::PanelSystem::PanelController;

    static constexpr const char* FRIEND_LIST_PANEL = "EditFriendsPanel";
    static constexpr const char* ADD_FRIEND_PANEL = "AddFriendPanel";
    static constexpr const char* PLAYER_PROFILE_PANEL = "PlayerProfilePanel";
    // Shown only where the platform has a clipboard.
    static constexpr const char* COPY_CODE_BUTTON = "CopyCodeButton";
    static constexpr const char* COPY_CODE_LABEL = "CopyCodeLabel";
    static constexpr const char* COPY_TEXT = "COPY";
    static constexpr const char* COPIED_TEXT = "COPIED";

    FriendsScreens(ZintraController& controller,
                   Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui, ZintraScreens& screens);
    ~FriendsScreens();

    // Once, after the other screens; missing panels are logged and left null.
    void SetupFriendsPanels();
    // The board's "AddFriendButton" opens the friends list.
    void OpenFriendListFrom(PanelController& board);
    void OnShowFriendList(void* sender, const ClickArgs& args);
    // Puts the player's friend code on the clipboard.
    void OnCopyFriendCode(void* sender, const ClickArgs& args);
    // Redraws the friends and the friend code from the cache.
    void RefreshFriendList();

    [[nodiscard]] QuibFriendListPanelController* FriendListPanel() const { return friendListPanel; }
    [[nodiscard]] PanelController* AddFriendPanel() const { return addFriendPanel; }
    [[nodiscard]] PlayerProfilePanel* ProfilePanel() const { return profilePanel.get(); }

private:
    [[nodiscard]] PanelController* TakePanel(const char* name);

    ZintraController& controller;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui;
    ZintraScreens& screens;
    QuibFriendListPanelController* friendListPanel = nullptr;
    PanelController* addFriendPanel = nullptr;
    std::unique_ptr<PlayerProfilePanel> profilePanel;
    std::vector<Engine::Subscription> listSelections;
};

} // namespace Zintra
