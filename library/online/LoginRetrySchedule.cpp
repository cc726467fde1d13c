#include "library/online/LoginRetrySchedule.h"

namespace Orvalis::Cloud::PlayfabIntegration {

std::optional<float> LoginRetrySchedule::NextDelayAfterUnavailable() {
    if (loginRetries++ == 0) {
        // The first retry goes at once; the doubling starts from half a second.
        secondsSinceLoginLastRetry = 0.5f;
        return 0.0f;
    }
    secondsSinceLoginLastRetry *= 2.0f;
    if (secondsSinceLoginLastRetry < MAX_LOGIN_RETRY_DELAY_SECONDS) {
        return secondsSinceLoginLastRetry;
    }
    return std::nullopt;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
