#pragma once

#include "server/core/CallContext.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Zintra::Server {

// The built-in updateStats: {"inputValue":{"id":N,"stats":[{"Name":…,"Value":…},…]}} writes each value
// to the caller's statistic of that name by its aggregation and answers {"messageValue":N}. Unknown
// names and values that are not 32-bit integers are skipped and logged; a parameter of any other shape
// is a script error and writes nothing. server/hosted/updateStats.js does the same on the hosted service.
class UpdateStatsFunction {
public:
    struct Outcome {
        nlohmann::ordered_json functionResult;
        nlohmann::ordered_json logs = nlohmann::ordered_json::array();
        // The script error's message, when the parameter had the wrong shape.
        std::optional<std::string> error;
        int apiRequestsIssued = 0;
    };

    [[nodiscard]] static Outcome Run(CallContext& call, const nlohmann::ordered_json& parameter);
};

} // namespace Zintra::Server
