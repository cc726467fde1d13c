/*
 * Sets race outcomes against the points they earn. A streak that enters a new hundred pays 50,
 * another record 5 and a fixed-length race 2, while a perfect pi race, marked by length -1, pays 2
 * or nothing depending on its streak.
 */
#include "game/race/QuibPointsAwards.h"

#include <gtest/gtest.h>

using Zintra::QuibPointsAwards;

namespace {

struct PointsCase {
    const char* story;
    bool isNewRecord;
    int raceLength;
    int longestStreak;
    int previousRecord;
    int points;
};

TEST(QuibPointsAwardsTest, EachRaceEarnsByTheFirstRuleThatMatches) {
    // A streak of 95 to 105 crosses a hundred, 150 to 199 does not. Without a record, a perfect pi
    // streak of 12 pays against 25, half of which rounds down to 12, but not against 30; 25 pays
    // even against 90.
    const PointsCase cases[] = {
        {"first race of 25: a record, not a new hundred", true, 25, 25, 0, 5},
        {"streak passes from 95 into the next hundred", true, 100, 105, 95, 50},
        {"a hundred reached from nothing", true, -1, 100, 0, 50},
        {"same hundred as the record is only a record", true, 400, 199, 150, 5},
        {"equalling the record earns no record points", false, 200, 180, 180, 2},
        {"ordinary fixed-length race", false, 100, 40, 60, 2},
        {"fixed race with a short streak still pays", false, 25, 3, 60, 2},
        {"perfect pi ended at the 7th digit under a record of 40", false, -1, 6, 40, 0},
        {"perfect pi of 12 under a record of 20", false, -1, 12, 20, 2},
        {"perfect pi of 12 under a record of 25", false, -1, 12, 25, 2},
        {"perfect pi of 12 under a record of 30", false, -1, 12, 30, 0},
        {"perfect pi of 25 under a long record", false, -1, 25, 90, 2},
        {"perfect pi of 9 pays nothing", false, -1, 9, 5, 0},
        {"perfect pi record below a hundred", true, -1, 41, 40, 5},
    };
    for (const PointsCase& c : cases) {
        EXPECT_EQ(QuibPointsAwards::GetRaceCompletePoints(c.isNewRecord, c.raceLength, c.longestStreak,
                                                          c.previousRecord),
                  c.points)
            << c.story;
    }
}

} // namespace
