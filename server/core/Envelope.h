#pragma once

#include "server/core/ApiError.h"
#include "server/core/CallResult.h"
#include "server/core/Response.h"

#include <nlohmann/json.hpp>

namespace Zintra::Server {

// The two shapes every answer takes: {"code":200,"status":"OK","data":…} and the error envelope.
class Envelope {
public:
    [[nodiscard]] static Response Success(CallResult data);
    // `reportAsSuccess` answers HTTP 200 with the real status in "code" (X-ReportErrorAsSuccess).
    [[nodiscard]] static Response Failure(const ApiError& error, bool reportAsSuccess);
    [[nodiscard]] static const char* StatusText(int httpStatus);
};

} // namespace Zintra::Server
