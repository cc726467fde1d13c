#pragma once

#include <optional>

namespace Orvalis::Cloud::PlayfabIntegration {

// When to try a login again after the backend was unavailable: at once, then after 1, 2, 4 … 512
// seconds; the failure after that is final. Other failures are final at once.
class LoginRetrySchedule {
public:
    static constexpr float MAX_LOGIN_RETRY_DELAY_SECONDS = 600.0f;

    // The delay before the next attempt, or none when the login has failed for good.
    [[nodiscard]] std::optional<float> NextDelayAfterUnavailable();

    [[nodiscard]] int LoginRetries() const { return loginRetries; }
    [[nodiscard]] float SecondsSinceLoginLastRetry() const { return secondsSinceLoginLastRetry; }

private:
    int loginRetries = 0;
    float secondsSinceLoginLastRetry = 0.0f;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
