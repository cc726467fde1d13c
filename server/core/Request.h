#pragma once

#include "server/core/HeaderMap.h"

#include <cstddef>
#include <string>

namespace Zintra::Server {

// One call as it reaches the core, whether from the HTTP front or from a game that links the core in.
// The largest body accepted; a longer one answers 413.
inline constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;

struct Request {
    // The path of the call, e.g. "/Client/GetLeaderboard", "/Admin/SetTitleData".
    std::string operation;
    HeaderMap headers;
    std::string body;
    // The caller's address without port (logins are throttled per address); empty when unknown.
    std::string remoteAddress;
};

} // namespace Zintra::Server
