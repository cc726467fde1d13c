/*
 * Posts statistics in numbered batches, downloads boards and asks for a board again after its
 * statistic was posted. A confirmed batch updates the cache and queues its boards, and
 * RefreshDueLeaderboards turns due queue entries into four view requests each. Every answer goes
 * into a working board and then into the cache, and every answer or error lowers a shared count of
 * open requests. The one that brings the count to zero also settles the queue, unless errors have
 * passed their limit. The callbacks capture this, so the service must outlive the requests it has
 * sent.
 */
#include "library/online/LeaderboardService.h"

#include "engine/Log.h"
#include "library/online/PlayFabCachePreferences.h"
#include "library/online/PlayFabClient.h"
#include "library/online/StatisticPostingRule.h"
#include "library/util/DateTimeTools.h"

#include <algorithm>

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {

PlayerProfileViewConstraints BoardProfileConstraints() {
    PlayerProfileViewConstraints constraints;
    constraints.ShowLocations = true;
    constraints.ShowDisplayName = true;
    return constraints;
}

// The text of the script's answer member, as the batch id is compared in decimal.
std::optional<std::string> MessageValueText(const nlohmann::json& functionResult) {
    if (!functionResult.is_object()) {
        return std::nullopt;
    }
    auto found = functionResult.find("messageValue");
    if (found == functionResult.end()) {
        return std::nullopt;
    }
    // A string is taken without its quotes and a number is written out, so "7" and 7 both match
    // batch 7.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace

// The client, cache and aggregation table are kept as references and must outlive the service; the
// host's callbacks are owned.
LeaderboardService::LeaderboardService(PlayFabClient& client, PlayFabCachePreferences& cache,
                                       const StatAggregationDictionary& aggregation, Host host)
    : client(client), cache(cache), aggregation(aggregation), host(std::move(host)) {}

void LeaderboardService::UpdatePlayerStatistics(const std::vector<PlayFabStat>& statList, bool forceUpdate) {
    if (!host.isLoggedIn()) {
        return;
    }
    std::vector<PlayFabStat> toPost = StatisticPostingRule::StatsToPost(
        statList, aggregation, [this](const std::string& name) { return cache.GetCachedStatistic(name); },
        forceUpdate);
    if (toPost.empty()) {
        return;
    }
    // Ids start at 1 and rise with each batch, which lets an answer be matched to its batch when
    // several are under way.
    StatUpdateBatch batch{++lastStatUpdateId, std::move(toPost)};
    nlohmann::json stats = nlohmann::json::array();
    for (const PlayFabStat& stat : batch.stats) {
        stats.push_back({{"Name", stat.Name}, {"Value", stat.Value}});
    }
    ExecuteCloudScriptRequest request;
    request.FunctionName = UPDATE_STATS_FUNCTION;
    request.FunctionParameter = {{"inputValue", {{"id", batch.id}, {"stats", stats}}}};
    request.GeneratePlayStreamEvent = true;
    // The batch is listed before the call, so its answer finds it however soon it comes. The
    // request was filled first because the move empties the batch.
    statUpdatesInProgress.push_back(std::move(batch));
    client.ExecuteCloudScript(
        request, [this](const ExecuteCloudScriptResult& result) { OnStatisticsPosted(result); },
        [](const PlayFabError& error) {
            Engine::Log::Error("PlayFabManager:  Unable to publish statistics to the cloud. " +
                               error.ErrorMessage);
        });
}

// Only an answer that carries the id of a listed batch counts as a confirmation; otherwise the
// cache and the queue stay as they were.
void LeaderboardService::OnStatisticsPosted(const ExecuteCloudScriptResult& result) {
    if (result.Error) {
        // The call went through but the script wrote nothing: the batch is as unconfirmed as after an error.
        Engine::Log::Error("PlayFabManager:  Unable to publish statistics to the cloud. " +
                           result.Error->Message);
        return;
    }
    const std::optional<std::string> messageValue = MessageValueText(result.FunctionResult);
    if (!messageValue) {
        return;
    }
    auto batch =
        std::find_if(statUpdatesInProgress.begin(), statUpdatesInProgress.end(),
                     [&](const StatUpdateBatch& b) { return std::to_string(b.id) == *messageValue; });
    if (batch == statUpdatesInProgress.end()) {
        return;
    }
    // Taken out of the list before erasing, since the statistics are still needed below and the
    // erase ends the iterator.
    StatUpdateBatch confirmed = std::move(*batch);
    statUpdatesInProgress.erase(batch);
    cache.UpdateCachedStatisticsFromPlayfab(confirmed.stats, aggregation);
    cache.UpdateLastCacheUpdateToNow();
    host.saveCache();
    // Each posted statistic gets its own queue entry, first due after 3 seconds, unless one is
    // already waiting.
    for (const PlayFabStat& stat : confirmed.stats) {
        UpdateLeaderboardDelayedRequest(stat.Name);
    }
}

void LeaderboardService::GetAllPlayerStatisticsFromPlayFab(std::function<void()> done) {
    if (!host.isLoggedIn()) {
        return;
    }
    client.GetPlayerStatistics(
        {},
        [this, done](const GetPlayerStatisticsResult& result) {
            for (const StatisticValue& stat : result.Statistics) {
                cache.UpdateCachedStatisticFromPlayFab(stat.StatisticName, stat.Value, aggregation);
            }
            cache.UpdateLastCacheUpdateToNow();
            host.saveCache();
            // Runs after the update and the save, so done sees the downloaded values in the cache.
            done();
        },
        [done](const PlayFabError& error) {
            Engine::Log::Error("PlayFabManager:  Unable to get player stat. " + error.ErrorMessage);
            done();
        });
}

bool LeaderboardService::RefreshLeaderboards() {
    bool requested = false;
    for (const auto& [name, method] : aggregation) {
        // The call stands left of the || so that a board already requested does not stop the
        // remaining ones from being asked for.
        requested = RefreshGlobalLeaderboard(name, false) || requested;
    }
    return requested;
}

bool LeaderboardService::RefreshGlobalLeaderboard(const std::string& leaderboardName,
                                                  bool ignoreRequestInterval) {
    if (!host.isLoggedIn()) {
        return false;
    }
    if (!ignoreRequestInterval && GetSecondsSinceLastLeaderboardUpdateRequest(leaderboardName) <
                                      MIN_SECONDS_BETWEEN_LEADERBOARD_REQUESTS) {
        Engine::Log::Info("Skipping leaderboard refresh since last refresh happened in less than the minimum "
                          "time specified.");
        return false;
    }
    // With nothing open a new round begins: the record of answers and logged causes starts afresh.
    // Boards requested while others are open join the current round, so LastRequestsAllFailed
    // covers them together.
    if (openLeaderboardUpdateRequests == 0) {
        answeredSinceIdle = false;
        failuresLoggedSinceIdle.clear();
    }
    // Raised by all four before the first call, so an early answer cannot bring the count to zero
    // and settle the queue while the other views are still to be sent.
    openLeaderboardUpdateRequests += VIEWS_PER_BOARD;
    // Builds one callback per view; the name is captured by value because the callback runs after
    // this method's argument may be gone.
    auto answered = [this, leaderboardName](LeaderboardView view) {
        return [this, leaderboardName, view](const GetLeaderboardResult& result) {
            OnViewAnswered(leaderboardName, view, result);
        };
    };
    auto failed = [this](const PlayFabError& error) { LeaderboardUpdateError(error); };
    GetLeaderboardRequest top;
    top.StatisticName = leaderboardName;
    top.StartPosition = 0;
    top.MaxResultsCount = host.resultsCount();
    top.ProfileConstraints = BoardProfileConstraints();
    GetLeaderboardAroundPlayerRequest around;
    around.StatisticName = leaderboardName;
    around.PlayFabId = host.playerId();
    around.MaxResultsCount = host.aroundPlayerResultsCount();
    around.ProfileConstraints = BoardProfileConstraints();
    // The same two requests serve the global and the friend calls; only the client method and the
    // view tag differ.
    client.GetLeaderboard(top, answered(LeaderboardView::Global), failed);
    client.GetLeaderboardAroundPlayer(around, answered(LeaderboardView::AroundPlayer), failed);
    client.GetFriendLeaderboard(top, answered(LeaderboardView::Friends), failed);
    client.GetFriendLeaderboardAroundPlayer(around, answered(LeaderboardView::FriendsAroundPlayer), failed);
    SetLastLeaderboardUpdateRequestToNow(leaderboardName);
    return true;
}

// Only the answered view is copied to the cache, so the board's other three lists there keep their
// rows until their own answers come.
void LeaderboardService::OnViewAnswered(const std::string& leaderboardName, LeaderboardView view,
                                        const GetLeaderboardResult& result) {
    answeredSinceIdle = true;
    Leaderboard& working = GetLocalCachedLeaderboard(leaderboardName);
    LeaderboardViewAnswer::Fill(working, view, result,
                                StatisticPostingRule::GetStatAggregationMethod(leaderboardName, aggregation),
                                host.playerId(), countries);
    // The result is used without a check, so GetLeaderboard called with true has to return a
    // board.
    Leaderboard* cached = cache.GetLeaderboard(leaderboardName, true);
    LeaderboardViewAnswer::Rows(*cached, view) = LeaderboardViewAnswer::Rows(working, view);
    cached->lastUpdateBinary = Utilities::DateTimeTools::NowBinary();
    host.saveCache();
    if (view == LeaderboardView::Global || view == LeaderboardView::Friends) {
        Engine::Log::Info("Received the following leaderboard: " + leaderboardName);
    }
    host.leaderboardUpdated();
    LowerOpenRequests(1);
    // The rows are already in the cache, so the copy is skipped and only the settling remains. It
    // has to follow the lowering, as it does nothing while requests are open.
    RefreshPreferencesLeaderboards(true);
}

// Logs a cause as an error once per round and as debug after that, then counts the failure against
// a window of 600 seconds. With errors at 700, 701 and 702 and none before, the first opens the
// window with count 1, the second makes 2 and still passes, and the third makes 3 and returns
// early.
void LeaderboardService::LeaderboardUpdateError(const PlayFabError& error) {
    const std::string line =
        "PlayFabManager:  Error during leaderboard update request. " + error.ErrorMessage;
    if (std::find(failuresLoggedSinceIdle.begin(), failuresLoggedSinceIdle.end(), error.ErrorMessage) ==
        failuresLoggedSinceIdle.end()) {
        failuresLoggedSinceIdle.push_back(error.ErrorMessage);
        Engine::Log::Error(line);
    } else {
        Engine::Log::Debug(line);
    }
    // Lowered before the limit is checked, so a failed view is closed even when the rest is
    // skipped.
    LowerOpenRequests(1);
    const double now = host.realtime();
    if (now - lastLeaderboardErrorRequestTime > LEADERBOARD_ERROR_WINDOW_SECONDS) {
        leaderBoardErrorRequestCount = 1;
        lastLeaderboardErrorRequestTime = now;
    } else if (++leaderBoardErrorRequestCount > MAX_LEADERBOARD_ERRORS_PER_10_MINUTES) {
        // Past the window's limit nothing is copied or settled, but a round that ends here without one
        // answer must still be told to the boards, or their refresh button turns on.
        if (LastRequestsAllFailed()) {
            host.leaderboardUpdated();
        }
        return;
    }
    RefreshPreferencesLeaderboards(false);
}

// Closes a round once no request is open. After an error it first copies the working boards to the
// cache, which hold the rows of views answered earlier.
void LeaderboardService::RefreshPreferencesLeaderboards(bool skipCopy) {
    if (openLeaderboardUpdateRequests > 0) {
        return;
    }
    openLeaderboardUpdateRequests = 0;
    if (!skipCopy) {
        for (const Leaderboard& working : downloadedGlobalLeaderboards) {
            Leaderboard* cached = cache.GetLeaderboard(working.LeaderboardName, true);
            cached->GlobalEntries = working.GlobalEntries;
            cached->PlayerGlobalEntries = working.PlayerGlobalEntries;
            cached->FriendEntries = working.FriendEntries;
            cached->PlayerFriendEntries = working.PlayerFriendEntries;
            cached->lastUpdateBinary = Utilities::DateTimeTools::NowBinary();
        }
        host.saveCache();
        host.leaderboardUpdated();
    }
    // Comes after the copy because the check for a current board reads the cache.
    queue.Settle(host.realtime(),
                 [this](const std::string& name) { return cache.IsLeaderboardCurrent(name, aggregation); });
}

void LeaderboardService::OnDemandLeaderboardRefresh() {
    // Exactly 12 hours still counts as too soon.
    if (!host.isLoggedIn() ||
        cache.GetHoursSinceLastOnDemandLeaderboardRequest() <= ONDEMAND_LEADERBOARD_UPDATE_INTERVAL_HOURS) {
        return;
    }
    RefreshLeaderboards();
    // Set before the save so that the new time is saved with the cache.
    cache.UpdateOnDemandLeaderboardRequestTimeToNow();
    host.saveCache();
}

void LeaderboardService::UpdateLeaderboardDelayedRequest(const std::string& leaderboardName) {
    queue.Add(leaderboardName, host.realtime());
}

void LeaderboardService::UpdateAllLeaderboardsDelayedRequest() {
    for (const auto& [name, method] : aggregation) {
        UpdateLeaderboardDelayedRequest(name);
    }
}

void LeaderboardService::RefreshDueLeaderboards() {
    // TakeDue returns its own list, so a callback that settles the queue during the loop does not
    // disturb it.
    for (const LeaderboardRefreshQueue::Due& due : queue.TakeDue(host.realtime())) {
        switch (due.step) {
        case LeaderboardRefreshQueue::Step::Request:
            // The one-second spacing is ignored because TakeDue has already marked the entry in
            // progress; a skipped request would leave it waiting for answers until the timeout.
            RefreshGlobalLeaderboard(due.LeaderboardName, true);
            break;
        case LeaderboardRefreshQueue::Step::RequestAgainAfterTimeout:
            // The views of the timed-out attempt are given up before four new ones are added. With
            // no other board open the count goes to 0 and back to 4, which also starts a new
            // round.
            LowerOpenRequests(VIEWS_PER_BOARD);
            RefreshGlobalLeaderboard(due.LeaderboardName, true);
            host.leaderboardUpdated();
            break;
        case LeaderboardRefreshQueue::Step::DropAfterTimeout:
            LowerOpenRequests(VIEWS_PER_BOARD);
            break;
        }
    }
}

// A board never requested gives the largest double, so it passes the spacing check at once.
double LeaderboardService::GetSecondsSinceLastLeaderboardUpdateRequest(const std::string& statName) const {
    auto found = lastLeaderboardUpdateRequest.find(statName);
    return found == lastLeaderboardUpdateRequest.end() ? std::numeric_limits<double>::max()
                                                       : host.realtime() - found->second;
}

void LeaderboardService::SetLastLeaderboardUpdateRequestToNow(const std::string& statName) {
    lastLeaderboardUpdateRequest[statName] = host.realtime();
}

// The reference points into a vector and holds only until another board is added.
Leaderboard& LeaderboardService::GetLocalCachedLeaderboard(const std::string& leaderboardName) {
    for (Leaderboard& board : downloadedGlobalLeaderboards) {
        if (board.LeaderboardName == leaderboardName) {
            return board;
        }
    }
    Leaderboard board;
    board.LeaderboardName = leaderboardName;
    downloadedGlobalLeaderboards.push_back(std::move(board));
    return downloadedGlobalLeaderboards.back();
}

// Open requests and entries in progress count as work whatever the time. A waiting entry created
// at 100 with delay 3 has 2 seconds left at 101, so it counts for 2 seconds or more; an overdue
// one has a negative rest and counts for zero too.
bool LeaderboardService::HasWorkWithin(double seconds) const {
    if (openLeaderboardUpdateRequests > 0) {
        return true;
    }
    const double now = host.realtime();
    return std::any_of(queue.Entries().begin(), queue.Entries().end(),
                       [&](const LeaderboardRefreshTime& entry) {
                           return entry.RefreshInProgress ||
                                  entry.CreatedTimeSeconds + entry.NextRefreshTimeInSeconds - now <= seconds;
                       });
}

// Stops at zero because a timeout takes off all four views even if some were answered, and a late
// answer can still arrive afterwards: with 1 open, a timeout gives 0 rather than -3.
void LeaderboardService::LowerOpenRequests(int count) {
    openLeaderboardUpdateRequests = std::max(0, openLeaderboardUpdateRequests - count);
}

} // namespace Orvalis::Cloud::PlayfabIntegration
