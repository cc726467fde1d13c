#pragma once

#include "server/core/JsonWriter.h"
#include "server/core/StorageTypes.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Zintra::Server {

// Which profile fields a call asked for. Only the display name, locations, creation and last login
// are shown to other players; the other flags of the protocol are accepted and answered with nothing.
struct ProfileConstraints {
    bool showDisplayName = false;
    bool showLocations = false;
    bool showCreated = false;
    bool showLastLogin = false;
    bool askedForProfile = false;

    // From the body's "ProfileConstraints"; InvalidParams when it is not an object of booleans.
    [[nodiscard]] static ProfileConstraints FromBody(const nlohmann::ordered_json& body);

    // The player's profile as one object.
    void WriteProfile(JsonWriter& out, const PlayerRecord& player, const std::string& titleId) const;
};

} // namespace Zintra::Server
