/*
 * Sets up the three score boards and moves the player between them. SetupTopScoresPanels has to
 * run first: it fetches each panel, fills it with the race catalogue and wires its buttons to the
 * handlers here. After that, each show handler refills its board and opens it, the online ones
 * asking the backend for fresh boards beforehand. Refreshing and player selection are passed on to
 * callbacks given at construction. Buttons and events are bound to this object, so it must stay
 * alive as long as the panels can raise them.
 */
#include "game/screens/TopScoresScreens.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ZintraController.h"
#include "game/race/RaceCatalogue.h"
#include "game/screens/QuibTopScoresPanelController.h"
#include "game/screens/ZintraScreens.h"
#include "library/online/PlayFabManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"

namespace Zintra {

using Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler;
using ScoreType = QuibTopScoresPanelController::TOP_SCORES_TYPE;

namespace {
constexpr const char* PANELS_ROOT = "TopScoresPanels";
}

TopScoresScreens::TopScoresScreens(ZintraPlayerPreferences& playerPrefs,
                                   Orvalis::Cloud::PlayfabIntegration::PlayFabManager* playFab,
                                   std::function<void()> refreshLeaderboards,
                                   std::function<void(const std::string&)> playerSelected,
                                   Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui,
                                   ZintraScreens& screens)
    : playerPrefs(playerPrefs), playFab(playFab), refreshLeaderboards(std::move(refreshLeaderboards)),
      playerSelected(std::move(playerSelected)), ui(ui), screens(screens) {}

// Returns null, after logging, if the panel is absent or its controller is of another type. The
// caller stores that null, and the rest of the class treats it as a board that does not exist.
QuibTopScoresPanelController* TopScoresScreens::SetupPanel(const char* name, int scoreType) {
    Engine::SceneObject* root = ui.GetScene().Find(PANELS_ROOT);
    Engine::SceneObject* panel = root != nullptr ? root->FindDescendant(name) : nullptr;
    if (panel == nullptr) {
        Engine::Log::Error(std::string("TopScoresScreens: the scene has no panel ") + name + ".");
        return nullptr;
    }
    // The panel is moved under the manager's own object before the manager is asked for its
    // controller.
    panel->SetParent(&ui.Owner(), false);
    // The manager hands out a general panel, so the cast checks the real type; a null from the
    // manager ends in the same error.
    auto* board = dynamic_cast<QuibTopScoresPanelController*>(ui.GetPanelInstance(*panel));
    if (board == nullptr) {
        Engine::Log::Error(std::string("TopScoresScreens: the ") + name +
                           " template is not a QuibTopScoresPanelController.");
        return nullptr;
    }
    const auto& names = RaceCatalogue::RaceNames;
    const auto& lengths = RaceCatalogue::RaceLengths;
    const auto& stats = RaceCatalogue::PlayFabStatsNames;
    // Must come before SetContent, which fills the lists: the friends board compares its counts
    // with this limit, and the default of 0 would hide the invitation.
    board->ShowRewardFriendLimit = ZintraController::MaxFriendsForReward;
    // Names, lengths and statistics are passed as copies in catalogue order, so one index means
    // the same race in all three. Without a backend the cache is null and the online boards stay
    // empty.
    board->SetContent(playerPrefs, playFab != nullptr ? playFab->GetPlayFabPreferences() : nullptr,
                      {names.begin(), names.end()}, {lengths.begin(), lengths.end()},
                      {stats.begin(), stats.end()}, static_cast<ScoreType>(scoreType));
    board->SetPanelButtonDetails(
        "MainMenuButton", PanelButtonClickHandler::Bind(&screens, &ZintraScreens::OnBackToMainMenuSelected),
        true);
    // The back button acts as the main menu button, so it follows the handler set just above.
    board->SetPanelButtonThatBackButtonMapsTo("MainMenuButton");
    return board;
}

void TopScoresScreens::SetupTopScoresPanels(Orvalis::UserInterface::PanelSystem::PanelController* title) {
    if (title != nullptr) {
        title->SetPanelButtonDetails(
            "TopScoresButton", PanelButtonClickHandler::Bind(this, &TopScoresScreens::OnShowFriendsTopScores),
            false);
    }
    const auto bind = [this](void (TopScoresScreens::*method)(void*, const ClickArgs&)) {
        return PanelButtonClickHandler::Bind(this, method);
    };
    const auto selected = Engine::EventHandler<std::string, QuibTopScoresPanelController>::Bind(
        this, &TopScoresScreens::OnPlayerSelectedFromListEvent);
    // The assignment inside the condition is intended: the member keeps the result, null included,
    // and a missing panel skips only its own buttons while the other boards are still set up.
    if ((topScoresPanelController = SetupPanel(TOP_SCORES_PANEL, static_cast<int>(ScoreType::LOCAL)))) {
        topScoresPanelController->SetPanelButtonDetails(
            "FriendsButton", bind(&TopScoresScreens::OnShowFriendsTopScores), true);
        topScoresPanelController->SetPanelButtonDetails("WorldButton",
                                                        bind(&TopScoresScreens::OnShowWorldTopScores), true);
    }
    if ((topScoresPanelControllerWorld =
             SetupPanel(TOP_SCORES_PANEL_WORLD, static_cast<int>(ScoreType::WORLD)))) {
        auto* world = topScoresPanelControllerWorld;
        world->SetPanelButtonDetails("PersonalButton", bind(&TopScoresScreens::OnShowPersonalTopScores),
                                     true);
        world->SetPanelButtonDetails("FriendsButton", bind(&TopScoresScreens::OnShowFriendsTopScores), true);
        world->SetPanelButtonDetails("RefreshButton", bind(&TopScoresScreens::OnRefreshLeaderboards), false);
        // World and friends share one handler, so the receiver gets the player's id without regard
        // to the board it came from.
        world->PlayerSelectedFromListEvent.Add(selected);
    }
    if ((topScoresPanelControllerFriends =
             SetupPanel(TOP_SCORES_PANEL_FRIENDS, static_cast<int>(ScoreType::FRIENDS)))) {
        auto* friends = topScoresPanelControllerFriends;
        friends->SetPanelButtonDetails("PersonalButton", bind(&TopScoresScreens::OnShowPersonalTopScores),
                                       true);
        friends->SetPanelButtonDetails("WorldButton", bind(&TopScoresScreens::OnShowWorldTopScores), true);
        friends->SetPanelButtonDetails("RefreshButton", bind(&TopScoresScreens::OnRefreshLeaderboards),
                                       false);
        friends->PlayerSelectedFromListEvent.Add(selected);
    }
}

std::vector<QuibTopScoresPanelController*> TopScoresScreens::OnlineBoards() const {
    std::vector<QuibTopScoresPanelController*> boards;
    for (QuibTopScoresPanelController* board :
         {topScoresPanelControllerWorld, topScoresPanelControllerFriends}) {
        if (board != nullptr) {
            boards.push_back(board);
        }
    }
    return boards;
}

// Refilling before showing means the board opens with current rows. A null panel is ignored, so a
// button leading to a board the scene lacks does nothing.
void TopScoresScreens::ShowOnly(QuibTopScoresPanelController* panel) {
    if (panel != nullptr) {
        panel->RefreshListViewContent();
        panel->ShowPanel(true);
    }
}

void TopScoresScreens::OnShowPersonalTopScores(void*, const ClickArgs&) {
    ShowOnly(topScoresPanelController);
}

void TopScoresScreens::OnShowWorldTopScores(void*, const ClickArgs&) {
    // The refresh is requested before the lists are refilled, so whatever is in the cache by then
    // gets listed. Boards that arrive later appear only with another refill.
    if (playFab != nullptr) {
        playFab->OnDemandLeaderboardRefresh();
    }
    ShowOnly(topScoresPanelControllerWorld);
}

// Also runs from the title screen's scores button, so opening the scores there requests a refresh
// too.
void TopScoresScreens::OnShowFriendsTopScores(void*, const ClickArgs&) {
    if (playFab != nullptr) {
        playFab->OnDemandLeaderboardRefresh();
    }
    ShowOnly(topScoresPanelControllerFriends);
}

void TopScoresScreens::OnRefreshLeaderboards(void*, const ClickArgs&) {
    // Calling an empty std::function throws, so a missing callback is checked for and the tap has
    // no effect.
    if (refreshLeaderboards) {
        refreshLeaderboards();
    }
}

void TopScoresScreens::OnPlayerSelectedFromListEvent(QuibTopScoresPanelController*,
                                                     const std::string& playerId) {
    if (playerSelected) {
        playerSelected(playerId);
    }
}

} // namespace Zintra
