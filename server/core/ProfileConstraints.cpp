/*
 * Turns the optional constraints of a request body into flags, then uses the flags to choose which
 * fields of a player record go into the JSON profile. Reading throws InvalidParams on a wrong
 * type; writing leaves out a field that is not asked for or has no value.
 */
#include "server/core/ProfileConstraints.h"

#include "server/core/ApiError.h"
#include "server/core/IsoTime.h"

namespace Zintra::Server {

ProfileConstraints ProfileConstraints::FromBody(const nlohmann::ordered_json& body) {
    ProfileConstraints constraints;
    const auto it = body.find("ProfileConstraints");
    // Absent and null mean the same: every flag stays false.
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
        // Runs before the key is compared, so an unknown flag must be a boolean too.
        if (!value.is_boolean()) {
            throw ApiError::InvalidParams("ProfileConstraints", key + " must be a boolean");
        }
        const bool on = value.get<bool>();
        // Any true flag sets this, even one not known below, so it can be true while all the show
        // flags are false.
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

void ProfileConstraints::WriteProfile(JsonWriter& out, const PlayerRecord& player,
                                      const std::string& titleId) const {
    out.BeginObject().Key("PlayerId").String(player.playFabId).Key("TitleId").String(titleId);
    // A player without a name gets no DisplayName field at all, rather than a null one.
    if (showDisplayName && player.displayName) {
        out.Key("DisplayName").String(*player.displayName);
    }
    // Shared by both moments, since String copies the text into the writer before the next use. It
    // has no terminating zero, so the length is passed along.
    char moment[ISO_TIME_LENGTH];
    if (showCreated) {
        WriteIsoTime(player.createdMilliseconds, moment);
        out.Key("Created").String({moment, ISO_TIME_LENGTH});
    }
    if (showLastLogin && player.lastLoginMilliseconds) {
        WriteIsoTime(*player.lastLoginMilliseconds, moment);
        out.Key("LastLogin").String({moment, ISO_TIME_LENGTH});
    }
    if (showLocations) {
        // No geolocation database here: the server cannot tell a country.
        out.Key("Locations").BeginArray().EndArray();
    }
    out.EndObject();
}

} // namespace Zintra::Server
