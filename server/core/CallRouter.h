#pragma once

#include "server/core/CallTable.h"
#include "server/core/RateLimiter.h"
#include "server/core/Request.h"
#include "server/core/Response.h"
#include "server/core/ServerSettings.h"
#include "server/core/SessionTickets.h"
#include "server/core/Storage.h"

namespace Zintra::Server {

// Checks what every call shares — size, operation, content type, who calls, throttling, JSON — and
// hands the call to its handler.
class CallRouter {
public:
    CallRouter(const ServerSettings& settings, Storage& storage);

    [[nodiscard]] Response Route(const Request& request);

private:
    [[nodiscard]] Response Run(const Request& request);
    [[nodiscard]] std::string Authenticate(const Call& call, const Request& request, std::int64_t now);

    const ServerSettings& settings_;
    Storage& storage_;
    SessionTickets tickets_;
    RateLimiter playerCalls_;
    RateLimiter loginsByAddress_;
    CallTable calls_;
};

} // namespace Zintra::Server
