/*
 * Counts calls per key in a map of windows guarded by one mutex. Admit first drops ended windows,
 * then opens or reuses the key's window and counts the call or answers the wait.
 */
#include "server/core/RateLimiter.h"

namespace Zintra::Server {

RateLimiter::RateLimiter(int limit, std::int64_t windowMilliseconds)
    : limit_(limit), windowMilliseconds_(windowMilliseconds) {}

std::optional<int> RateLimiter::Admit(std::string_view key, std::int64_t nowMilliseconds) {
    const std::lock_guard lock(mutex_);
    ForgetEndedWindows(nowMilliseconds);
    auto [it, inserted] = windows_.try_emplace(std::string(key));
    Window& window = it->second;
    if (inserted || nowMilliseconds - window.start >= windowMilliseconds_) {
        window = Window{nowMilliseconds, 0};
    }
    if (window.calls >= limit_) {
        // Rounds up, so 1 ms left answers 1 second and 1,500 ms answers 2. A refused call is not
        // counted.
        const std::int64_t left = window.start + windowMilliseconds_ - nowMilliseconds;
        return static_cast<int>((left + 999) / 1000);
    }
    ++window.calls;
    return std::nullopt;
}

// Keeps memory bounded by the keys seen in the last window.
void RateLimiter::ForgetEndedWindows(std::int64_t nowMilliseconds) {
    // Sweeps at most once per window length, so most calls skip the walk over the map. Admit holds
    // the mutex here.
    if (nowMilliseconds - lastSweep_ < windowMilliseconds_) {
        return;
    }
    lastSweep_ = nowMilliseconds;
    std::erase_if(windows_, [&](const auto& entry) {
        return nowMilliseconds - entry.second.start >= windowMilliseconds_;
    });
}

} // namespace Zintra::Server
