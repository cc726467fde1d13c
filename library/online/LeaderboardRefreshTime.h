#pragma once

#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {

// One pending re-request of a board: when its delay started (real-time seconds since the
// application started) and how long the delay is.
struct LeaderboardRefreshTime {
    std::string LeaderboardName;
    float NextRefreshTimeInSeconds = 0.0f;
    // The board's four views were requested and not all answered.
    bool RefreshInProgress = false;
    double CreatedTimeSeconds = 0.0;

    LeaderboardRefreshTime(std::string leaderboardName, double createdTimeSeconds, float refreshSeconds);

    [[nodiscard]] bool IsRefreshTimeExceeded(double currentTimeSeconds) const;
    void ResetCreationTime(double createdTimeSeconds) { CreatedTimeSeconds = createdTimeSeconds; }
    void DoubleRefreshTime() { NextRefreshTimeInSeconds *= 2.0f; }
};

} // namespace Orvalis::Cloud::PlayfabIntegration
