#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {

// The three logins. The client adds the title id to each body; no other field is sent.
struct LoginWithCustomIDRequest {
    std::string CustomId;
    bool CreateAccount = false;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct LoginWithAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
    std::optional<std::string> AndroidDevice;
    std::optional<std::string> OS;
    bool CreateAccount = false;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct LoginWithIOSDeviceIDRequest {
    std::string DeviceId;
    std::optional<std::string> DeviceModel;
    std::optional<std::string> OS;
    bool CreateAccount = false;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct LoginResult {
    std::string SessionTicket;
    std::string PlayFabId;
    bool NewlyCreated = false;
    // ISO-8601 text; none on the first login.
    std::optional<std::string> LastLoginTime;
    [[nodiscard]] static LoginResult FromJson(const nlohmann::json& data);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
