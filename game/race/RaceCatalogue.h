#pragma once

#include <array>

namespace Zintra {

// The races the game offers, in three parallel arrays: one race button, leaderboard and records
// table per entry. The length -1 is the perfect-pi race, which ends at the first mistake.
struct RaceCatalogue {
    static constexpr int PiStreakRaceLength = -1;
    static constexpr std::array<const char*, 6> RaceNames = {"25 PI",  "100 PI", "200 PI",
                                                             "400 PI", "1K PI",  "Endless\nPI"};
    static constexpr std::array<int, 6> RaceLengths = {25, 100, 200, 400, 1000, PiStreakRaceLength};
    static constexpr std::array<const char*, 6> PlayFabStatsNames = {"25PI",  "100PI", "200PI",
                                                                     "400PI", "1KPI",  "PI"};
};

} // namespace Zintra
