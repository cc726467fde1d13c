#pragma once

namespace Zintra {

// The Quib Points a finished race earns. Streaks are compared per hundred with integer division,
// so passing from 95 to 105 earns the hundred bonus and 0 to 25 does not.
class QuibPointsAwards {
public:
    static constexpr int raceCompletePoints = 2;
    static constexpr int raceCompleteNewRecord = 5;
    static constexpr int raceCompleteNewHundredMultipleStreak = 50;

    // raceLength is -1 for the perfect-pi race; the first rule that matches wins.
    [[nodiscard]] static int GetRaceCompletePoints(bool isNewRecord, int raceLength, int longestStreak,
                                                   int previousLongestStreakOnRecord);
};

} // namespace Zintra
