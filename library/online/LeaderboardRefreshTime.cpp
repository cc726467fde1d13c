/*
 * Holds one entry's delay and tells when it has passed.
 */
#include "library/online/LeaderboardRefreshTime.h"

#include <utility>

namespace Orvalis::Cloud::PlayfabIntegration {

LeaderboardRefreshTime::LeaderboardRefreshTime(std::string leaderboardName, double createdTimeSeconds,
                                               float refreshSeconds)
    : LeaderboardName(std::move(leaderboardName)), NextRefreshTimeInSeconds(refreshSeconds),
      CreatedTimeSeconds(createdTimeSeconds) {}

// The comparison is strict: created at 100 with a delay of 3, the entry is not due at 103 but is
// at 103.5.
bool LeaderboardRefreshTime::IsRefreshTimeExceeded(double currentTimeSeconds) const {
    return currentTimeSeconds - CreatedTimeSeconds > NextRefreshTimeInSeconds;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
