/*
 * Turns the login requests into JSON bodies and a login answer back into a struct.
 */
#include "library/online/LoginModels.h"

#include "library/online/JsonFields.h"

namespace Orvalis::Cloud::PlayfabIntegration {

using nlohmann::json;

namespace {
// An empty optional leaves its key out of the body instead of sending null.
void SetIfPresent(json& body, const char* key, const std::optional<std::string>& value) {
    if (value) {
        body[key] = *value;
    }
}
} // namespace

json LoginWithCustomIDRequest::ToJson() const {
    // nlohmann reads a list of pairs that each start with a string as an object, not an array.
    return {{"CustomId", CustomId}, {"CreateAccount", CreateAccount}};
}

json LoginWithAndroidDeviceIDRequest::ToJson() const {
    json body{{"AndroidDeviceId", AndroidDeviceId}, {"CreateAccount", CreateAccount}};
    SetIfPresent(body, "AndroidDevice", AndroidDevice);
    SetIfPresent(body, "OS", OS);
    return body;
}

json LoginWithIOSDeviceIDRequest::ToJson() const {
    json body{{"DeviceId", DeviceId}, {"CreateAccount", CreateAccount}};
    SetIfPresent(body, "DeviceModel", DeviceModel);
    SetIfPresent(body, "OS", OS);
    return body;
}

// PlayFabClient::Call runs this and turns a ResultFormatError into an error for the caller.
LoginResult LoginResult::FromJson(const json& data) {
    LoginResult result;
    result.SessionTicket = JsonFields::RequiredString(data, "SessionTicket");
    result.PlayFabId = JsonFields::RequiredString(data, "PlayFabId");
    result.NewlyCreated = JsonFields::RequiredBool(data, "NewlyCreated");
    result.LastLoginTime = JsonFields::OptionalString(data, "LastLoginTime");
    return result;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
