#pragma once

#include "server/core/HeaderMap.h"

#include <string>

namespace Zintra::Server {

// The answer to one call: the HTTP status, the headers to send (Content-Type, Retry-After, X-RequestId)
// and the JSON envelope.
struct Response {
    int status = 200;
    HeaderMap headers;
    std::string body;
};

} // namespace Zintra::Server
