/*
 * Turns a script call into its JSON body and reads the JSON answer back into a result, where a
 * failure inside the script is data rather than a failed call.
 */
#include "library/online/CloudScriptModels.h"

#include "library/online/JsonFields.h"

namespace Orvalis::Cloud::PlayfabIntegration {

using nlohmann::json;

json ExecuteCloudScriptRequest::ToJson() const {
    json body{{"FunctionName", FunctionName}, {"GeneratePlayStreamEvent", GeneratePlayStreamEvent}};
    // A null parameter is left out of the body instead of being sent as null.
    if (!FunctionParameter.is_null()) {
        body["FunctionParameter"] = FunctionParameter;
    }
    return body;
}

ExecuteCloudScriptResult ExecuteCloudScriptResult::FromJson(const json& data) {
    ExecuteCloudScriptResult result;
    result.FunctionName = JsonFields::OptionalString(data, "FunctionName").value_or("");
    result.Revision = JsonFields::RequiredInt(data, "Revision");
    result.ExecutionTimeSeconds = JsonFields::RequiredNumber(data, "ExecutionTimeSeconds");
    if (auto found = data.find("FunctionResult"); found != data.end()) {
        result.FunctionResult = *found;
    }
    // Anything but an array is ignored, so Logs stays the empty array it starts as.
    if (auto found = data.find("Logs"); found != data.end() && found->is_array()) {
        result.Logs = *found;
    }
    // Absent and null both mean that no script error was reported; otherwise missing texts become
    // empty strings.
    if (auto found = data.find("Error"); found != data.end() && !found->is_null()) {
        result.Error = ScriptExecutionError{JsonFields::OptionalString(*found, "Error").value_or(""),
                                            JsonFields::OptionalString(*found, "Message").value_or(""),
                                            JsonFields::OptionalString(*found, "StackTrace").value_or("")};
    }
    return result;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
