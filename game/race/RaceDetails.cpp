/*
 * Fills a record entry straight from its four values; none of them is checked or converted.
 */
#include "game/race/RaceDetails.h"

namespace Zintra {

RaceDetails::RaceDetails(int raceLength, float raceTime, int longestPiStreak, std::int64_t raceDateTime)
    : raceLength(raceLength), raceTime(raceTime), longestPiStreak(longestPiStreak),
      raceDateTime(raceDateTime) {}

} // namespace Zintra
