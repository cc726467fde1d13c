/*
 * Plain data types for asking for a player's profile and for changing the display name. Requests
 * only know how to write themselves as JSON, and results only how to be read from it. Optional
 * members keep "not given" apart from an empty text.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// Which parts of a profile an answer includes; everything not asked for is left out.
struct PlayerProfileViewConstraints {
    bool ShowDisplayName = false;
    bool ShowLocations = false;
    bool ShowCreated = false;
    bool ShowLastLogin = false;
    bool ShowStatistics = false;
    [[nodiscard]] nlohmann::json ToJson() const;
};

// Each part is optional on its own, so a location may have a country but no city.
struct LocationModel {
    std::optional<std::string> CountryCode;
    std::optional<std::string> ContinentCode;
    std::optional<std::string> City;
};

struct PlayerProfileModel {
    // Empty when the answer carried no id; the other texts are unset in that case.
    std::string PlayerId;
    std::optional<std::string> TitleId;
    std::optional<std::string> DisplayName;
    // Created and LastLogin are kept as the text received and are not parsed into a time.
    std::optional<std::string> Created;
    std::optional<std::string> LastLogin;
    std::vector<LocationModel> Locations;
    [[nodiscard]] static PlayerProfileModel FromJson(const nlohmann::json& profile);
};

struct GetPlayerProfileRequest {
    // None asks for the caller's own profile.
    std::optional<std::string> PlayFabId;
    // When unset, the field is left out of the body altogether, which differs from sending
    // constraints with every flag false.
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct GetPlayerProfileResult {
    std::optional<PlayerProfileModel> PlayerProfile;
    [[nodiscard]] static GetPlayerProfileResult FromJson(const nlohmann::json& data);
};

struct UpdateUserTitleDisplayNameRequest {
    std::string DisplayName;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct UpdateUserTitleDisplayNameResult {
    std::optional<std::string> DisplayName;
    [[nodiscard]] static UpdateUserTitleDisplayNameResult FromJson(const nlohmann::json& data);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
