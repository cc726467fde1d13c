#pragma once

#include "library/persistence/SavedField.h"

#include <optional>
#include <string>
#include <tuple>

namespace Orvalis::Cloud::PlayfabIntegration {

// One row of a cached board; statValue is in its positive form (milliseconds, digits).
struct LeaderboardEntry {
    std::string PlayFabId;
    std::optional<std::string> PlayerLocation;
    bool isCurrentPlayer = false;
    int statValue = 0;
    // 0-based rank on its board.
    int position = 0;
    std::optional<std::string> DisplayName;

    static constexpr auto SavedFields() {
        using Self = LeaderboardEntry;
        using Serialization::Field;
        return std::tuple{Field("PlayFabId", &Self::PlayFabId),
                          Field("PlayerLocation", &Self::PlayerLocation),
                          Field("isCurrentPlayer", &Self::isCurrentPlayer),
                          Field("statValue", &Self::statValue),
                          Field("position", &Self::position),
                          Field("DisplayName", &Self::DisplayName)};
    }
};

} // namespace Orvalis::Cloud::PlayfabIntegration
