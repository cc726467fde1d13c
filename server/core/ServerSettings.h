#pragma once

#include "server/core/Clock.h"

#include <cstdint>
#include <string>

namespace Zintra::Server {

// What a server is for one title: its id, the secret key that signs tickets and opens /Server and
// /Admin calls, and the limits it enforces.
struct ServerSettings {
    std::string titleId;
    std::string secretKey;
    const Clock* clock = &Clock::System();

    std::int64_t ticketLifetimeMilliseconds = 24LL * 60 * 60 * 1000;
    // Fixed windows: calls per player, logins per address.
    int playerCallsPerWindow = 1000;
    std::int64_t playerWindowMilliseconds = 2LL * 60 * 1000;
    int loginsPerWindow = 100;
    std::int64_t loginWindowMilliseconds = 60LL * 1000;
};

} // namespace Zintra::Server
