#pragma once

#include "game/online/LeaderboardRefreshButton.h"

#include <functional>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabManager;
}
namespace Orvalis::Persistence {
class PreferencesManager;
}

namespace Zintra {
class QuibTopScoresPanelController;
class ZintraPlayerPreferences;
} // namespace Zintra

namespace Zintra::Cloud {

// The game's side of statistics and boards: posts the records when the backend asks and after a
// new record, restores records on a new device from the cached boards, refills the world and
// friends boards when the cache changes and runs their refresh button.
class PlayerStatistics {
public:
    // The online boards shown now; empty in scenes without them.
    using OnlineBoards = std::function<std::vector<QuibTopScoresPanelController*>()>;

    PlayerStatistics(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                     ZintraPlayerPreferences& prefs, Orvalis::Persistence::PreferencesManager& preferences,
                     OnlineBoards boards);

    void UpdatePlayFabStats();
    void OnPlayFabStatsUpdateRequest();
    void OnLeaderboardDataUpdated();
    void OnRefreshLeaderboards();
    // Before the login: races without a local record take the player's cached board value.
    void UpdateLocalRecordsWithPlayFabRecord();

private:
    Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager;
    ZintraPlayerPreferences& prefs;
    Orvalis::Persistence::PreferencesManager& preferences;
    OnlineBoards boards;
    LeaderboardRefreshButton refreshButton;
};

} // namespace Zintra::Cloud
