#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Zintra::Server {

// Fixed windows of calls per key (a player, an address): the first call opens a window, at most
// `limit` calls fit in it, and the rest wait until it ends.
class RateLimiter {
public:
    RateLimiter(int limit, std::int64_t windowMilliseconds);

    // Counts the call; nullopt when it fits, else the whole seconds until the window ends.
    [[nodiscard]] std::optional<int> Admit(std::string_view key, std::int64_t nowMilliseconds);

private:
    struct Window {
        std::int64_t start = 0;
        int calls = 0;
    };

    void ForgetEndedWindows(std::int64_t nowMilliseconds);

    int limit_;
    std::int64_t windowMilliseconds_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::int64_t lastSweep_ = 0;
};

} // namespace Zintra::Server
