/*
 * Spaces out manual refreshes by remembering when a press last requested something.
 */
#include "game/online/LeaderboardRefreshButton.h"

namespace Zintra::Cloud {

LeaderboardRefreshButton::Outcome LeaderboardRefreshButton::Press(double nowSeconds,
                                                                  const std::function<bool()>& refresh) {
    // After a request at 100 s, a press at 159 s is too soon and one at 160 s goes through.
    if (lastLeaderboardManualRefreshTime &&
        nowSeconds - *lastLeaderboardManualRefreshTime < MIN_SECONDS_BETWEEN_MANUAL_REFRESHES) {
        return Outcome::TooSoon;
    }
    // A press that requests nothing stores no time, so it starts no wait.
    if (refresh && refresh()) {
        lastLeaderboardManualRefreshTime = nowSeconds;
        return Outcome::Requested;
    }
    return Outcome::NothingRequested;
}

void LeaderboardRefreshButton::RequestsFailed() {
    lastLeaderboardManualRefreshTime.reset();
}

} // namespace Zintra::Cloud
