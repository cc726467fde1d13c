#include "server/core/ProfileConstraints.h"

#include "server/core/ApiError.h"
#include "server/core/IsoTime.h"

namespace Zintra::Server {

ProfileConstraints ProfileConstraints::FromBody(const nlohmann::ordered_json& body) {
    ProfileConstraints constraints;
    const auto it = body.find("ProfileConstraints");
    if (it == body.end() || it->is_null()) {
        return constraints;
    }
    if (!it->is_object()) {
        throw ApiError::InvalidParams("ProfileConstraints", "must be an object");
    }
    for (const auto& [key, value] : it->items()) {
        if (value.is_null()) {
            continue;
        }
        if (!value.is_boolean()) {
            throw ApiError::InvalidParams("ProfileConstraints", key + " must be a boolean");
        }
        const bool on = value.get<bool>();
        constraints.askedForProfile = constraints.askedForProfile || on;
        if (key == "ShowDisplayName") {
            constraints.showDisplayName = on;
        } else if (key == "ShowLocations") {
            constraints.showLocations = on;
        } else if (key == "ShowCreated") {
            constraints.showCreated = on;
        } else if (key == "ShowLastLogin") {
            constraints.showLastLogin = on;
        }
    }
    return constraints;
}

nlohmann::ordered_json ProfileConstraints::ProfileOf(const PlayerRecord& player,
                                                     const std::string& titleId) const {
    nlohmann::ordered_json profile = {{"PlayerId", player.playFabId}, {"TitleId", titleId}};
    if (showDisplayName && player.displayName) {
        profile["DisplayName"] = *player.displayName;
    }
    if (showCreated) {
        profile["Created"] = IsoTime(player.createdMilliseconds);
    }
    if (showLastLogin && player.lastLoginMilliseconds) {
        profile["LastLogin"] = IsoTime(*player.lastLoginMilliseconds);
    }
    if (showLocations) {
        // No geolocation database here: the server cannot tell a country.
        profile["Locations"] = nlohmann::ordered_json::array();
    }
    return profile;
}

} // namespace Zintra::Server
