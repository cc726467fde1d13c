/*
 * Links the local race records, the backend's statistics and the boards on screen. Records go out
 * through RecordStatistics::FromRecords, and missing ones come back through RestoreMissingRecords.
 * A refresh that requested boards leaves their buttons turning until OnLeaderboardDataUpdated
 * refills the lists and stops them.
 */
#include "game/online/PlayerStatistics.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/ZintraPlayerPreferences.h"
#include "game/online/RecordStatistics.h"
#include "game/screens/QuibTopScoresPanelController.h"
#include "library/online/PlayFabManager.h"
#include "library/persistence/PreferencesManager.h"
#include "library/util/DateTimeTools.h"

namespace Zintra::Cloud {

PlayerStatistics::PlayerStatistics(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                                   ZintraPlayerPreferences& prefs,
                                   Orvalis::Persistence::PreferencesManager& preferences, OnlineBoards boards)
    : manager(manager), prefs(prefs), preferences(preferences), boards(std::move(boards)) {}

// Sends every race that has a record, not just the one that changed.
void PlayerStatistics::UpdatePlayFabStats() {
    manager.UpdatePlayerStatistics(RecordStatistics::FromRecords(prefs), false);
}

void PlayerStatistics::OnPlayFabStatsUpdateRequest() {
    UpdatePlayFabStats();
}

void PlayerStatistics::OnLeaderboardDataUpdated() {
    Engine::Log::Debug("Leaderboard data updated.");
    // The wait is lifted only when all requests failed; if one succeeded, the next press still has
    // to wait out the minute.
    if (manager.LeaderboardRequestsAllFailed()) {
        refreshButton.RequestsFailed();
    }
    for (QuibTopScoresPanelController* board : boards()) {
        board->RefreshListViewContent();
        board->StopRefreshButtonAnimation();
    }
}

void PlayerStatistics::OnRefreshLeaderboards() {
    // The boards are fetched once, so the ones stopped below are the same ones started here.
    const std::vector<QuibTopScoresPanelController*> shown = boards();
    for (QuibTopScoresPanelController* board : shown) {
        board->StartRefreshButtonAnimation();
    }
    const double now = manager.GetScene().Time().RealtimeAsDouble();
    // The refresh is handed over as a callback because Press runs it only when the wait is over.
    switch (refreshButton.Press(now, [this] { return manager.RefreshLeaderboards(); })) {
    case LeaderboardRefreshButton::Outcome::TooSoon:
        // The running animation is stopped before the single turn starts; that turn shows the
        // press was noticed although nothing was requested.
        for (QuibTopScoresPanelController* board : shown) {
            board->StopRefreshButtonAnimation();
            board->StartOneCycleRefreshButtonAnimation();
        }
        break;
    case LeaderboardRefreshButton::Outcome::Requested:
        // The boards stop turning when the answers arrive.
        break;
    case LeaderboardRefreshButton::Outcome::NothingRequested:
        for (QuibTopScoresPanelController* board : shown) {
            board->StopRefreshButtonAnimation();
        }
        break;
    }
}

void PlayerStatistics::UpdateLocalRecordsWithPlayFabRecord() {
    auto* cache = manager.GetPlayFabPreferences();
    // Without a cache there is nothing to restore from. RestoreMissingRecords changes the records
    // in memory only, so they are saved here, and only when one was added.
    if (cache != nullptr && RecordStatistics::RestoreMissingRecords(
                                prefs, *cache, Orvalis::Utilities::DateTimeTools::NowBinary())) {
        preferences.SavePreferences();
    }
}

} // namespace Zintra::Cloud
