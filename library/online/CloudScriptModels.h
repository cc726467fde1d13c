/*
 * Holds the request and result of one script call as plain values, converted to and from JSON by
 * their own methods.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    // Null means no parameter is sent.
    nlohmann::json FunctionParameter;
    bool GeneratePlayStreamEvent = false;
    [[nodiscard]] nlohmann::json ToJson() const;
};

// A failure inside the script: the call itself succeeded.
struct ScriptExecutionError {
    std::string Error;
    std::string Message;
    std::string StackTrace;
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    int Revision = 0;
    // Stays null when the answer has no result.
    nlohmann::json FunctionResult;
    nlohmann::json Logs = nlohmann::json::array();
    double ExecutionTimeSeconds = 0.0;
    // Empty when the answer reports no script error.
    std::optional<ScriptExecutionError> Error;
    [[nodiscard]] static ExecuteCloudScriptResult FromJson(const nlohmann::json& data);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
