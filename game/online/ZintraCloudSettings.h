#pragma once

#include "library/persistence/SavedField.h"

#include <tuple>

namespace Zintra::Cloud {

// The game's server-side settings, delivered as title data and kept inside the
// player preferences. The one-letter keys are the backend's.
struct ZintraCloudSettings {
    static constexpr float NUM_HOURS_FOR_LEADERBOARD_REFRESH = 2.0f;

    // 1: boards and profiles show display names; anything else: player ids and locations.
    int l = 0;
    // Hours between on-demand friend-list refreshes.
    float h = NUM_HOURS_FOR_LEADERBOARD_REFRESH;

    bool UseNamesForLeaderboard() const { return l == 1; }
    void UseNamesForLeaderboard(bool useNames) { l = useNames ? 1 : 0; }
    float NumHoursBetweenLeaderboardRefresh() const { return h; }
    void NumHoursBetweenLeaderboardRefresh(float hours) { h = hours; }

    // The values used when stored settings turn out incomplete.
    void AssignDefaults();

    static constexpr auto SavedFields() {
        using Orvalis::Serialization::Field;
        return std::tuple{Field("l", &ZintraCloudSettings::l), Field("h", &ZintraCloudSettings::h)};
    }

    bool operator==(const ZintraCloudSettings&) const = default;
};

} // namespace Zintra::Cloud
