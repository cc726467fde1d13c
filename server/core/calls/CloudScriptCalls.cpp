/*
 * Answers ExecuteCloudScript by matching the requested name against the one built-in function,
 * running it and wrapping its Outcome in the answer's fields. An unknown name or a script error
 * does not fail the call: it is reported under Error inside a normal answer.
 */
#include "server/core/calls/CloudScriptCalls.h"

#include "server/core/calls/UpdateStatsFunction.h"

#include <chrono>

namespace Zintra::Server {

namespace {

constexpr int REVISION = 1;

nlohmann::ordered_json ExecuteCloudScript(CallContext& call) {
    const std::string name = call.fields.RequiredString("FunctionName");
    (void)call.fields.OptionalBool("GeneratePlayStreamEvent", false);
    const auto started = std::chrono::steady_clock::now();
    nlohmann::ordered_json data = {{"FunctionName", name}, {"Revision", REVISION}};
    // Keeps its defaults for an unknown name, so the answer still gets an empty Logs array and
    // zero requests.
    UpdateStatsFunction::Outcome outcome;
    if (name == "updateStats") {
        const nlohmann::ordered_json* parameter = call.fields.Find("FunctionParameter");
        // A missing parameter is passed as JSON null, which Run turns into a script error because
        // it is not an object.
        outcome =
            UpdateStatsFunction::Run(call, parameter == nullptr ? nlohmann::ordered_json() : *parameter);
        if (outcome.error) {
            data["Error"] = {
                {"Error", "JavascriptException"}, {"Message", *outcome.error}, {"StackTrace", ""}};
        } else {
            data["FunctionResult"] = outcome.functionResult;
        }
    } else {
        data["Error"] = {{"Error", "CloudScriptNotFound"},
                         {"Message", "No function named " + name + " was found to execute"},
                         {"StackTrace", ""}};
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    data["Logs"] = outcome.logs;
    data["ExecutionTimeSeconds"] = took.count();
    data["MemoryConsumedBytes"] = 0;
    data["APIRequestsIssued"] = outcome.apiRequestsIssued;
    data["HttpRequestsIssued"] = 0;
    return data;
}

} // namespace

void CloudScriptCalls::Register(CallTable& table) {
    table["/Client/ExecuteCloudScript"] = Call{Access::Player, ExecuteCloudScript};
}

} // namespace Zintra::Server
