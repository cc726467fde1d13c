#pragma once

#include "library/online/Leaderboard.h"
#include "library/online/LeaderboardRefreshQueue.h"
#include "library/online/LeaderboardView.h"
#include "library/online/PlayFabStat.h"
#include "library/online/StatisticsAggregationMethod.h"
#include "library/util/CountryCodes.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

class PlayFabCachePreferences;
class PlayFabClient;
struct ExecuteCloudScriptResult;
struct GetLeaderboardResult;
struct PlayFabError;

// The player's statistics and the boards for the backend manager: posts improved records as
// batches through the "updateStats" script, downloads the four views of every board into working
// boards and the cache, and re-requests a board after a confirmed posting until it shows the new
// value. Nothing is sent while logged out; the screens then show the cache.
class LeaderboardService {
public:
    static constexpr double MIN_SECONDS_BETWEEN_LEADERBOARD_REQUESTS = 1.0;
    static constexpr int MAX_LEADERBOARD_ERRORS_PER_10_MINUTES = 2;
    static constexpr double LEADERBOARD_ERROR_WINDOW_SECONDS = 600.0;
    static constexpr double ONDEMAND_LEADERBOARD_UPDATE_INTERVAL_HOURS = 12.0;
    static constexpr int VIEWS_PER_BOARD = 4;
    static constexpr const char* UPDATE_STATS_FUNCTION = "updateStats";

    // What the service needs from its manager.
    struct Host {
        std::function<bool()> isLoggedIn;
        std::function<std::string()> playerId;
        // Seconds since the application started, unaffected by pausing.
        std::function<double()> realtime;
        // Marks the cache modified and saves it.
        std::function<void()> saveCache;
        std::function<void()> leaderboardUpdated;
        std::function<int()> resultsCount;
        std::function<int()> aroundPlayerResultsCount;
    };

    struct StatUpdateBatch {
        int id = 0;
        std::vector<PlayFabStat> stats;
    };

    LeaderboardService(PlayFabClient& client, PlayFabCachePreferences& cache,
                       const StatAggregationDictionary& aggregation, Host host);

    // Stats in the game's positive form; only improvements on the cache are posted unless forced.
    void UpdatePlayerStatistics(const std::vector<PlayFabStat>& statList, bool forceUpdate);
    // Downloads every statistic of the player into the cache; then runs done (also after an error).
    void GetAllPlayerStatisticsFromPlayFab(std::function<void()> done);
    // Every board of the aggregation table, each subject to the one-second spacing.
    bool RefreshLeaderboards();
    bool RefreshGlobalLeaderboard(const std::string& leaderboardName, bool ignoreRequestInterval);
    // At most every 12 hours; the time moves on even when every board was skipped.
    void OnDemandLeaderboardRefresh();
    void UpdateLeaderboardDelayedRequest(const std::string& leaderboardName);
    void UpdateAllLeaderboardsDelayedRequest();
    // One pass of the manager's frame routine over the re-request queue.
    void RefreshDueLeaderboards();

    [[nodiscard]] double GetSecondsSinceLastLeaderboardUpdateRequest(const std::string& statName) const;
    void SetLastLeaderboardUpdateRequestToNow(const std::string& statName);
    // The working board of that name, created when missing.
    Leaderboard& GetLocalCachedLeaderboard(const std::string& leaderboardName);

    // Whether a re-request or an answer is due within that many seconds.
    [[nodiscard]] bool HasWorkWithin(double seconds) const;
    [[nodiscard]] int OpenLeaderboardUpdateRequests() const { return openLeaderboardUpdateRequests; }
    // Nothing is open and not one view of the last round of requests was answered.
    [[nodiscard]] bool LastRequestsAllFailed() const {
        return openLeaderboardUpdateRequests == 0 && !answeredSinceIdle;
    }
    [[nodiscard]] const std::vector<StatUpdateBatch>& StatUpdatesInProgressList() const {
        return statUpdatesInProgress;
    }
    [[nodiscard]] const LeaderboardRefreshQueue& DelayedLeaderboardRefreshList() const { return queue; }

private:
    void OnStatisticsPosted(const ExecuteCloudScriptResult& result);
    void OnViewAnswered(const std::string& leaderboardName, LeaderboardView view,
                        const GetLeaderboardResult& result);
    void LeaderboardUpdateError(const PlayFabError& error);
    void RefreshPreferencesLeaderboards(bool skipCopy);
    void LowerOpenRequests(int count);

    PlayFabClient& client;
    PlayFabCachePreferences& cache;
    const StatAggregationDictionary& aggregation;
    Host host;
    Utilities::CountryCodes countries;
    int lastStatUpdateId = 0;
    std::vector<StatUpdateBatch> statUpdatesInProgress;
    std::vector<Leaderboard> downloadedGlobalLeaderboards;
    int openLeaderboardUpdateRequests = 0;
    bool answeredSinceIdle = true;
    // The causes logged since the requests last went idle: with the backend down every view of every
    // board fails for the same reason, and one line says it.
    std::vector<std::string> failuresLoggedSinceIdle;
    int leaderBoardErrorRequestCount = 0;
    double lastLeaderboardErrorRequestTime = 0.0;
    std::map<std::string, double> lastLeaderboardUpdateRequest;
    LeaderboardRefreshQueue queue;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
