/*
 * Takes the friends panels out of the scene by name, wires their buttons and draws the friends
 * list from the PlayFab cache. A panel that is not found leaves its pointer null, and the methods
 * that draw or open the list check for that. Selections in the list and taps on the add and remove
 * buttons are passed on to the controller, which does the actual work on friends.
 * SetupFriendsPanels has to run before the list can be opened or refreshed with any effect.
 */
#include "game/screens/FriendsScreens.h"

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ZintraController.h"
#include "game/screens/PlayerProfilePanel.h"
#include "game/screens/QuibFriendListPanelController.h"
#include "game/screens/ZintraScreens.h"
#include "library/online/PlayFabManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"

namespace Zintra {

using Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler;

namespace {
constexpr const char* PANELS_ROOT = "FriendsPanels";
} // namespace

FriendsScreens::FriendsScreens(ZintraController& controller,
                               Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui,
                               ZintraScreens& screens)
    : controller(controller), ui(ui), screens(screens) {}

FriendsScreens::~FriendsScreens() = default;

// The search covers only what lies under PANELS_ROOT. A missing root ends in the same logged error
// and null as a missing panel.
FriendsScreens::PanelController* FriendsScreens::TakePanel(const char* name) {
    Engine::SceneObject* root = ui.GetScene().Find(PANELS_ROOT);
    Engine::SceneObject* panel = root != nullptr ? root->FindDescendant(name) : nullptr;
    if (panel == nullptr) {
        Engine::Log::Error(std::string("FriendsScreens: the scene has no panel ") + name + ".");
        return nullptr;
    }
    // Moved first, so that the manager is asked for a panel that already sits under its own
    // object.
    panel->SetParent(&ui.Owner(), false);
    return ui.GetPanelInstance(*panel);
}

void FriendsScreens::SetupFriendsPanels() {
    if (PanelController* list = TakePanel(FRIEND_LIST_PANEL)) {
        // A panel of another class makes the cast give null; that is logged and the list wiring
        // below is skipped.
        friendListPanel = dynamic_cast<QuibFriendListPanelController*>(list);
        if (friendListPanel == nullptr) {
            Engine::Log::Error(
                "FriendsScreens: the EditFriendsPanel template is not a QuibFriendListPanelController.");
        }
    }
    if (friendListPanel != nullptr) {
        friendListPanel->SetContent("", {});
        friendListPanel->AddPanelButtonClickEvent_ClosePanel("CloseButton");
        friendListPanel->SetPanelButtonThatBackButtonMapsTo("CloseButton");
        // The share panel comes from the other screens, so it must exist by now or the button gets
        // no action here.
        if (screens.shareLinkPanel != nullptr) {
            friendListPanel->AddPanelButtonClickEvent_ShowAnotherPanel(
                "ShareLinkButton", *screens.shareLinkPanel,
                Orvalis::UserInterface::PanelSystem::PanelShowParameters(true), false);
        }
        friendListPanel->SetPanelButtonDetails(
            COPY_CODE_BUTTON, PanelButtonClickHandler::Bind(this, &FriendsScreens::OnCopyFriendCode), false);
        if (Engine::SceneObject* copy = friendListPanel->Owner().FindDescendant(COPY_CODE_BUTTON)) {
            // Without a clipboard the button is hidden; OnCopyFriendCode still checks for one
            // itself.
            copy->SetActive(controller.App().GetClipboard() != nullptr);
        }
        // The handlers capture this, so the subscriptions are stored as members and held as long
        // as this object.
        listSelections.push_back(friendListPanel->AddFriendSelectedEvent.Subscribe(
            [this](QuibFriendListPanelController*, const std::string&) {
                controller.OnAddFriendSelectedEvent();
            }));
        listSelections.push_back(friendListPanel->PlayerSelectedFromListEvent.Subscribe(
            [this](QuibFriendListPanelController*, const std::string& playerId) {
                controller.OnPlayerSelectedFromListEvent(playerId);
            }));
    }
    if ((addFriendPanel = TakePanel(ADD_FRIEND_PANEL))) {
        addFriendPanel->AddPanelButtonClickEvent_ClosePanel("CancelButton");
        addFriendPanel->SetPanelButtonThatBackButtonMapsTo("CancelButton");
        // The last argument is the closes-panel flag: a tap on AddButton does not by itself close
        // the panel.
        addFriendPanel->SetPanelButtonDetails(
            "AddButton", PanelButtonClickHandler::Bind(&controller, &ZintraController::OnAddFriend), false);
    }
    if (PanelController* profile = TakePanel(PLAYER_PROFILE_PANEL)) {
        profile->AddPanelButtonClickEvent_ClosePanel("CloseButton");
        profile->SetPanelButtonThatBackButtonMapsTo("CloseButton");
        // PlayerProfilePanel keeps a reference to the scene's panel, not a copy, so that panel
        // must outlive it.
        profilePanel = std::make_unique<PlayerProfilePanel>(
            *profile, [this](const std::string& id) { controller.OnAddFriendSelectedInProfilePanel(id); },
            [this](const std::string& id) { controller.OnRemoveFriendSelectedInProfilePanel(id); });
    }
}

void FriendsScreens::OpenFriendListFrom(PanelController& board) {
    board.SetPanelButtonDetails(
        "AddFriendButton", PanelButtonClickHandler::Bind(this, &FriendsScreens::OnShowFriendList), false);
}

void FriendsScreens::OnShowFriendList(void*, const ClickArgs&) {
    // The list is drawn below from what the cache holds by then; friends that arrive later show up
    // at the next RefreshFriendList. Without a manager the panel still opens, with its former
    // lines.
    if (auto* manager = controller.PlayFab()) {
        manager->OnDemandFriendListRefresh();
    }
    if (friendListPanel != nullptr) {
        RefreshFriendList();
        // An earlier copy may have left the label at COPIED_TEXT, so each opening puts it back.
        friendListPanel->ModifyTextLabelUI(COPY_CODE_LABEL, COPY_TEXT);
        friendListPanel->ScrollToTop();
        friendListPanel->ShowPanel(true);
    }
}

void FriendsScreens::OnCopyFriendCode(void*, const ClickArgs&) {
    Engine::Clipboard* clipboard = controller.App().GetClipboard();
    auto* manager = controller.PlayFab();
    if (clipboard == nullptr || manager == nullptr || friendListPanel == nullptr) {
        return;
    }
    const std::string& code = manager->GetPlayFabPreferences()->CurrentPlayerPlayFabId;
    // An empty code never replaces what the clipboard holds, and the label changes only when
    // SetText reports success.
    if (!code.empty() && clipboard->SetText(code)) {
        friendListPanel->ModifyTextLabelUI(COPY_CODE_LABEL, COPIED_TEXT);
    }
}

void FriendsScreens::RefreshFriendList() {
    auto* manager = controller.PlayFab();
    if (friendListPanel == nullptr || manager == nullptr) {
        return;
    }
    const auto& cache = *manager->GetPlayFabPreferences();
    friendListPanel->UpdatePlayerPlayFabId(cache.CurrentPlayerPlayFabId);
    friendListPanel->SetFriends(QuibFriendListPanelController::FriendLinesOf(cache.FriendList));
}

} // namespace Zintra
