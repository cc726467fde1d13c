#include "game/race/QuibPointsAwards.h"

namespace Zintra {

namespace {
constexpr int PERFECT_PI_RACE_LENGTH = -1;
// A perfect-pi race without a record pays only for a fair effort: ten digits at least, and when
// the record is already long, twenty-five.
constexpr int PERFECT_PI_SHORTEST_PAID_STREAK = 10;
constexpr int PERFECT_PI_ALWAYS_PAID_STREAK = 25;
} // namespace

int QuibPointsAwards::GetRaceCompletePoints(bool isNewRecord, int raceLength, int longestStreak,
                                            int previousLongestStreakOnRecord) {
    if (longestStreak > previousLongestStreakOnRecord &&
        longestStreak / 100 > previousLongestStreakOnRecord / 100) {
        return raceCompleteNewHundredMultipleStreak;
    }
    if (isNewRecord) {
        return raceCompleteNewRecord;
    }
    if (raceLength != PERFECT_PI_RACE_LENGTH) {
        return raceCompletePoints;
    }
    if (longestStreak < PERFECT_PI_SHORTEST_PAID_STREAK) {
        return 0;
    }
    if (longestStreak >= PERFECT_PI_ALWAYS_PAID_STREAK) {
        return raceCompletePoints;
    }
    return previousLongestStreakOnRecord <= PERFECT_PI_ALWAYS_PAID_STREAK ? raceCompletePoints : 0;
}

} // namespace Zintra
