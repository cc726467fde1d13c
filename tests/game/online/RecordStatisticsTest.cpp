/*
 * Checks both directions between the player's local race records and the statistics kept online.
 * FromRecords turns the records into named integers, and RestoreMissingRecords fills gaps in the
 * records from cached leaderboard rows. Both tests build their preferences by hand, so no server
 * takes part. The restoring test calls the method twice on the same preferences, because the
 * second call must find the gaps already filled.
 */
#include "game/online/RecordStatistics.h"

#include "game/ZintraPlayerPreferences.h"
#include "library/online/PlayFabCachePreferences.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry;
using Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences;
using Orvalis::Cloud::PlayfabIntegration::PlayFabStat;
using Zintra::Cloud::RecordStatistics;

// Plain pairs can be compared and printed by gtest without PlayFabStat having to support either.
// The order is kept, so the tests check that too.
std::vector<std::pair<std::string, int>> Pairs(const std::vector<PlayFabStat>& stats) {
    std::vector<std::pair<std::string, int>> pairs;
    for (const PlayFabStat& stat : stats) {
        pairs.emplace_back(stat.Name, stat.Value);
    }
    return pairs;
}

TEST(RecordStatisticsTest, BestTimesGoInWholeMillisecondsAndTheStreakInDigitsRacesWithoutARecordLeftOut) {
    Zintra::ZintraPlayerPreferences prefs;
    // The time is cut, not rounded: 12.3456 s becomes 12345 ms, and 83.4569 s becomes 83456. The
    // slower 13.0 s for the same race must not replace the first record.
    prefs.AddRaceRecordToDictionary({25, 12.3456f, 25, 0});
    prefs.AddRaceRecordToDictionary({25, 13.0f, 25, 0});
    prefs.AddRaceRecordToDictionary({1000, 83.4569f, 1000, 0});
    // Key -1 holds the digit streak instead of a race, so its value 41 goes out as it is under
    // "PI", without the conversion to milliseconds.
    prefs.AddRaceRecordToDictionary({-1, 0.0f, 41, 0});
    EXPECT_EQ(Pairs(RecordStatistics::FromRecords(prefs)),
              (std::vector<std::pair<std::string, int>>{{"25PI", 12345}, {"1KPI", 83456}, {"PI", 41}}));
    EXPECT_TRUE(RecordStatistics::FromRecords(Zintra::ZintraPlayerPreferences()).empty());
}

LeaderboardEntry PlayerRow(int value) {
    LeaderboardEntry entry;
    entry.PlayFabId = "ME";
    entry.statValue = value;
    entry.isCurrentPlayer = true;
    return entry;
}

TEST(RecordStatisticsTest, ARaceWithoutALocalRecordTakesThePlayersRowOfTheCachedFriendBoard) {
    Zintra::ZintraPlayerPreferences prefs;
    prefs.AddRaceRecordToDictionary({100, 40.0f, 100, 5});
    PlayFabCachePreferences cache;
    // The player's own row may be in either friend list of a board: here FriendEntries for 25PI,
    // PlayerFriendEntries for the others.
    cache.GetLeaderboard("25PI", true)->FriendEntries = {PlayerRow(12345)};
    cache.GetLeaderboard("100PI", true)->PlayerFriendEntries = {PlayerRow(30000)};
    cache.GetLeaderboard("PI", true)->PlayerFriendEntries = {PlayerRow(57)};
    // Only on the world board: not taken.
    cache.GetLeaderboard("200PI", true)->GlobalEntries = {PlayerRow(50000)};
    const std::int64_t today = 777;

    // True means at least one record was added. 12345 ms comes back as 12.345 s, dated with the
    // day passed in, while the streak of 57 goes into longestPiStreak and leaves the time at 0.
    EXPECT_TRUE(RecordStatistics::RestoreMissingRecords(prefs, cache, today));
    const auto twentyFive = prefs.GetRecordRaceDetails(25);
    ASSERT_TRUE(twentyFive);
    EXPECT_FLOAT_EQ(twentyFive->raceTime, 12.345f);
    EXPECT_EQ(twentyFive->longestPiStreak, 0);
    EXPECT_EQ(twentyFive->raceDateTime, today);
    const auto streak = prefs.GetRecordRaceDetails(-1);
    ASSERT_TRUE(streak);
    EXPECT_EQ(streak->longestPiStreak, 57);
    EXPECT_EQ(streak->raceTime, 0.0f);
    EXPECT_EQ(prefs.GetRecordRaceTime(100), 40.0f) << "a local record stays even when the board shows better";
    EXPECT_FALSE(prefs.GetRecordRaceDetails(200));
    EXPECT_FALSE(prefs.GetRecordRaceDetails(400));

    EXPECT_FALSE(RecordStatistics::RestoreMissingRecords(prefs, cache, today)) << "nothing left to restore";
    EXPECT_EQ(prefs.GetRaceDetails(25)->size(), 1u);
}

} // namespace
