/*
 * Keeps the pending re-requests and decides on each pass which boards to ask for, ask for again or
 * give up on. An entry starts in Add as waiting, TakeDue marks it in progress and restarts its
 * clock, and Settle removes it or sets it waiting again with twice the delay. The clock thus
 * measures the delay while waiting and the time since the last request while in progress. Times
 * come from the caller and must share one clock.
 */
#include "library/online/LeaderboardRefreshQueue.h"

#include "engine/Log.h"

#include <algorithm>

namespace Orvalis::Cloud::PlayfabIntegration {

void LeaderboardRefreshQueue::Add(const std::string& leaderboardName, double nowSeconds) {
    const bool waiting =
        std::any_of(entries.begin(), entries.end(), [&](const LeaderboardRefreshTime& entry) {
            return entry.LeaderboardName == leaderboardName && !entry.RefreshInProgress;
        });
    if (!waiting) {
        entries.emplace_back(leaderboardName, nowSeconds, FIRST_DELAY_SECONDS);
    }
}

std::vector<LeaderboardRefreshQueue::Due> LeaderboardRefreshQueue::TakeDue(double nowSeconds) {
    std::vector<Due> due;
    std::vector<LeaderboardRefreshTime> kept;
    for (LeaderboardRefreshTime& entry : entries) {
        if (!entry.RefreshInProgress) {
            if (entry.IsRefreshTimeExceeded(nowSeconds)) {
                Engine::Log::Info("Attempting to refresh leaderboard: " + entry.LeaderboardName);
                entry.RefreshInProgress = true;
                entry.ResetCreationTime(nowSeconds);
                due.push_back({entry.LeaderboardName, Step::Request});
            }
        } else if (nowSeconds - entry.CreatedTimeSeconds > TIMEOUT_SECONDS) {
            // An attempt with delay 48 that times out is doubled to 96 and requested again; when
            // that one times out too, 96 is past 60 and the entry is not kept.
            if (entry.NextRefreshTimeInSeconds > TIMEOUT_SECONDS) {
                due.push_back({entry.LeaderboardName, Step::DropAfterTimeout});
                continue;
            }
            entry.ResetCreationTime(nowSeconds);
            entry.DoubleRefreshTime();
            due.push_back({entry.LeaderboardName, Step::RequestAgainAfterTimeout});
        }
        // The name was copied into due above, so the entry can be moved here.
        kept.push_back(std::move(entry));
    }
    entries = std::move(kept);
    return due;
}

void LeaderboardRefreshQueue::Settle(double nowSeconds,
                                     const std::function<bool(const std::string&)>& isCurrent) {
    std::erase_if(entries, [&](LeaderboardRefreshTime& entry) {
        if (!entry.RefreshInProgress) {
            return false;
        }
        if (isCurrent(entry.LeaderboardName)) {
            Engine::Log::Info("The following leaderboard is current and has been removed from the queue: " +
                              entry.LeaderboardName);
            return true;
        }
        Engine::Log::Info("The following leaderboard is out of date and needs to be refreshed: " +
                          entry.LeaderboardName);
        entry.ResetCreationTime(nowSeconds);
        entry.RefreshInProgress = false;
        entry.DoubleRefreshTime();
        // A delay of 24 becomes 48 and the entry stays; 48 becomes 96 and it is dropped.
        return entry.NextRefreshTimeInSeconds > TIMEOUT_SECONDS;
    });
}

} // namespace Orvalis::Cloud::PlayfabIntegration
