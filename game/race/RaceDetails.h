#pragma once

#include "library/persistence/SavedField.h"

#include <cstdint>
#include <tuple>

namespace Zintra {

// One entry of a records list: a race's length, its time, its longest streak of
// correct digits and when it was run (a binary timestamp). The streak records
// use the length -1.
struct RaceDetails {
    int raceLength = 0;
    float raceTime = 0;
    int longestPiStreak = 0;
    std::int64_t raceDateTime = 0;

    RaceDetails() = default;
    RaceDetails(int raceLength, float raceTime, int longestPiStreak, std::int64_t raceDateTime);

    static constexpr auto SavedFields() {
        using Orvalis::Serialization::Field;
        return std::tuple{Field("raceLength", &RaceDetails::raceLength),
                          Field("raceTime", &RaceDetails::raceTime),
                          Field("longestPiStreak", &RaceDetails::longestPiStreak),
                          Field("raceDateTime", &RaceDetails::raceDateTime)};
    }

    bool operator==(const RaceDetails&) const = default;
};

} // namespace Zintra
