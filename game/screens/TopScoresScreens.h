#pragma once

#include "library/ui/PanelButtonClickEventArgs.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabManager;
}

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra {

class QuibTopScoresPanelController;
class ZintraPlayerPreferences;
class ZintraScreens;

// The three top-scores boards: the personal board of the player's own records, the world board
// and the friends board of the cached leaderboards, one tab per race each, a tap apart from each
// other. The title screen's scores button opens the friends board. Their panels come in their own
// scene file; set-up moves them onto the user interface manager's canvas like every other panel.
class TopScoresScreens {
public:
    using ClickArgs = Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr;

    static constexpr const char* TOP_SCORES_PANEL = "TopScoresPanel";
    static constexpr const char* TOP_SCORES_PANEL_WORLD = "TopScoresPanelWorld";
    static constexpr const char* TOP_SCORES_PANEL_FRIENDS = "TopScoresPanelFriends";

    // playFab may be null (a scene without a backend); refreshLeaderboards runs the refresh button.
    TopScoresScreens(ZintraPlayerPreferences& playerPrefs,
                     Orvalis::Cloud::PlayfabIntegration::PlayFabManager* playFab,
                     std::function<void()> refreshLeaderboards,
                     std::function<void(const std::string&)> playerSelected,
                     Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui, ZintraScreens& screens);

    // Once, after the title screen has been taken from the manager; title may be null.
    void SetupTopScoresPanels(Orvalis::UserInterface::PanelSystem::PanelController* title);

    // Each refills its lists first, so a record or a board that changed since is listed.
    void OnShowPersonalTopScores(void* sender, const ClickArgs& args);
    void OnShowWorldTopScores(void* sender, const ClickArgs& args);
    void OnShowFriendsTopScores(void* sender, const ClickArgs& args);
    void OnRefreshLeaderboards(void* sender, const ClickArgs& args);
    // A tapped row of an online board; the player's profile is not shown yet.
    void OnPlayerSelectedFromListEvent(QuibTopScoresPanelController* sender, const std::string& playerId);

    // Null when the scene lacks the panel (logged).
    [[nodiscard]] QuibTopScoresPanelController* TopScoresPanel() const { return topScoresPanelController; }
    [[nodiscard]] QuibTopScoresPanelController* WorldPanel() const { return topScoresPanelControllerWorld; }
    [[nodiscard]] QuibTopScoresPanelController* FriendsPanel() const {
        return topScoresPanelControllerFriends;
    }
    // The world and friends boards the scene has.
    [[nodiscard]] std::vector<QuibTopScoresPanelController*> OnlineBoards() const;

private:
    QuibTopScoresPanelController* SetupPanel(const char* name, int scoreType);
    void ShowOnly(QuibTopScoresPanelController* panel);

    ZintraPlayerPreferences& playerPrefs;
    Orvalis::Cloud::PlayfabIntegration::PlayFabManager* playFab;
    std::function<void()> refreshLeaderboards;
    std::function<void(const std::string&)> playerSelected;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui;
    ZintraScreens& screens;
    QuibTopScoresPanelController* topScoresPanelController = nullptr;
    QuibTopScoresPanelController* topScoresPanelControllerWorld = nullptr;
    QuibTopScoresPanelController* topScoresPanelControllerFriends = nullptr;
};

} // namespace Zintra
