/*
 * Covers what happens when a race ends: whether it sets a record, which texts describe it, and
 * which points and record entries it leaves behind. A FinishedRace is compared with the records as
 * they stood before it; RecordAndReward then adds its entries, deposits the points and returns
 * them. Times are kept per race length, while streaks share one list under a special length. The
 * order matters, since a race already among the records would be measured against itself.
 */
#include "game/race/RaceResults.h"

#include "game/ZintraPlayerPreferences.h"
#include "game/race/RaceDetails.h"
#include "library/persistence/GameCurrencyPreferences.h"
#include "library/persistence/TransactionType.h"

#include <gtest/gtest.h>

#include <optional>

using Zintra::FinishedRace;
using Zintra::RaceDetails;
using Zintra::RaceResults;
using Zintra::ZintraPlayerPreferences;

namespace {

// With its top bit set this is negative as a signed 64-bit value; the stored records are expected
// to carry it back unchanged.
constexpr std::int64_t NOW = 0x8000'0000'0000'1234;
// Streak records live in the same dictionary as the time records, under this length instead of a
// real one.
constexpr int STREAK = RaceResults::PiStreakRaceLength;

FinishedRace Fixed(int length, float seconds, int streak, float streakSeconds = 0) {
    return {false, length, length, seconds, streak, streakSeconds};
}

// The same seconds serve as race time and streak time. The 100000 must not become a list of its
// own, which PerfectPiOffersOnlyAStreakEntry checks.
FinishedRace PerfectPi(int streak, float seconds) {
    return {true, -1, 100000, seconds, streak, seconds};
}

// An empty record means nothing is stored yet; an empty text means the race sets no record.
struct RecordCase {
    const char* story;
    std::optional<RaceDetails> timeRecord;
    std::optional<int> streakRecord;
    FinishedRace race;
    std::optional<std::string> text;
};

TEST(RaceResultsTest, ARecordIsDecidedAgainstTheRecordsBeforeTheRace) {
    // A longer streak is named ahead of a faster time, so the first race, which sets both, is
    // described by its 25 digits. Both comparisons are strict: 30 s against 30 s and 40 digits
    // against 40 give no text. A fixed length without a stored time takes the time record, as 60 s
    // does for length 25 while only length 200 has one.
    const RecordCase cases[] = {
        {"first ever race", std::nullopt, std::nullopt, Fixed(25, 41.27f, 25), "25 Digits of Pi!"},
        {"faster with a shorter streak", RaceDetails(100, 90.0f, 100, 1), 120, Fixed(100, 80.5f, 60),
         "100 Pi race in 01:20.50"},
        {"slower, streak below the record", RaceDetails(100, 90.0f, 100, 1), 120, Fixed(100, 95.0f, 100),
         std::nullopt},
        {"as fast as the record is not faster", RaceDetails(25, 30.0f, 25, 1), 25, Fixed(25, 30.0f, 25),
         std::nullopt},
        {"slower but the longest streak yet", RaceDetails(25, 30.0f, 25, 1), 20, Fixed(25, 40.0f, 25),
         "25 Digits of Pi!"},
        {"a time record for another length does not count", RaceDetails(200, 10.0f, 200, 1), 300,
         Fixed(25, 60.0f, 25), "25 Pi race in 01:00.00"},
        {"perfect pi beyond the streak record", std::nullopt, 40, PerfectPi(41, 70.0f), "41 Digits of Pi!"},
        {"perfect pi equal to the streak record", std::nullopt, 40, PerfectPi(40, 70.0f), std::nullopt},
        {"perfect pi never sets a time record", std::nullopt, 40, PerfectPi(6, 3.0f), std::nullopt},
        {"perfect pi lost on its first key is no record, even the first", std::nullopt, std::nullopt,
         PerfectPi(0, 0.4f), std::nullopt},
    };
    for (const RecordCase& c : cases) {
        ZintraPlayerPreferences records;
        if (c.timeRecord) {
            records.AddRaceRecordToDictionary(*c.timeRecord);
        }
        if (c.streakRecord) {
            // The streak sits in the third argument; the time of 1.0 plays no part in these cases.
            records.AddRaceRecordToDictionary(RaceDetails(STREAK, 1.0f, *c.streakRecord, 1));
        }
        EXPECT_EQ(RaceResults::NewRecordText(records, c.race), c.text) << c.story;
    }
}

TEST(RaceResultsTest, SummaryTextsNameTheRaceItsTimeAndStreak) {
    EXPECT_EQ(RaceResults::RaceDetailsText(Fixed(25, 41.27f, 25)),
              "Race: 25 Pi\nTime: 00:41.27\nPi Streak: 25");
    EXPECT_EQ(RaceResults::RaceDetailsText(PerfectPi(6, 3.5f)),
              "Race: Perfect Pi\nTime: 00:03.50\nPi Streak: 6");
    EXPECT_EQ(RaceResults::QuibPointsEarnedText(5), "+5 Quib Points!");
    EXPECT_EQ(RaceResults::ShareText(Fixed(100, 75.25f, 100)),
              "I just finished a 100 Pi Race in 01:15.25#zintra");
    // A perfect pi race has no share text, so callers have to handle the empty result.
    EXPECT_EQ(RaceResults::ShareText(PerfectPi(30, 20.0f)), std::nullopt);
}

class RaceResultsRewardTest : public ::testing::Test {
protected:
    // Records and balance carry over between calls within one test, so a second race meets what
    // the first one left.
    int Finish(const FinishedRace& race, const std::string& id = "id") {
        return RaceResults::RecordAndReward(records, balance, race, NOW, id);
    }

    ZintraPlayerPreferences records;
    Orvalis::Persistence::GameCurrencyPreferences balance;
};

TEST_F(RaceResultsRewardTest, FirstRaceWritesItsTimeAndStreakAndDepositsFivePoints) {
    // A first streak of 25 is a record but does not reach 100, so it earns 5 and not 50.
    EXPECT_EQ(Finish(Fixed(25, 41.27f, 25, 41.0f), "0f8fad5b-d9cb-469f-a165-70867728950e"), 5);

    EXPECT_EQ(records.GetRecordRaceDetails(25), RaceDetails(25, 41.27f, 25, NOW));
    EXPECT_EQ(records.GetRecordRaceDetails(STREAK), RaceDetails(STREAK, 41.0f, 25, NOW));
    EXPECT_TRUE(records.IsModified);
    EXPECT_EQ(balance.Coins(), 5);
    ASSERT_EQ(balance.DepositTransactions().size(), 1u);
    const auto& deposit = balance.DepositTransactions().front();
    EXPECT_EQ(deposit.amount, 5);
    EXPECT_EQ(deposit.transactionType, Orvalis::Persistence::TransactionType::DEPOSIT_GAMEPLAY_REWARD);
    EXPECT_EQ(deposit.transactionId, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(deposit.transactionString, "Deposit 5");
}

TEST_F(RaceResultsRewardTest, PointsAreWeighedBeforeTheRaceJoinsTheRecords) {
    records.AddRaceRecordToDictionary(RaceDetails(STREAK, 50.0f, 95, 1));
    EXPECT_EQ(Finish(Fixed(200, 300.0f, 105)), 50) << "95 to 105 passes into a new hundred";
    // 290 s replaces the 300 s time record, but the points look at the streak: 100 is under 105,
    // which leaves the 2 of an ordinary fixed-length race.
    EXPECT_EQ(Finish(Fixed(200, 290.0f, 100)), 2) << "faster, but the streak is no record";
    EXPECT_EQ(balance.Coins(), 52);
    EXPECT_EQ(records.GetRecordPiStreak(), 105);
    EXPECT_FLOAT_EQ(records.GetRecordRaceTime(200), 290.0f);
}

TEST_F(RaceResultsRewardTest, PerfectPiOffersOnlyAStreakEntry) {
    records.AddRaceRecordToDictionary(RaceDetails(STREAK, 50.0f, 40, 1));
    EXPECT_EQ(Finish(PerfectPi(6, 4.0f)), 0);
    const auto* streaks = records.GetRaceDetails(STREAK);
    ASSERT_NE(streaks, nullptr);
    EXPECT_EQ(streaks->size(), 2u) << "the short streak still ranks among fewer than ten";
    EXPECT_EQ(records.GetRaceDetails(100000), nullptr);
    // The streak list is reached through -1 as well, and the 40 stays in front of the new 6.
    EXPECT_EQ(records.GetRaceDetails(-1)->front().longestPiStreak, 40);
    ASSERT_EQ(balance.DepositTransactions().size(), 1u);
    EXPECT_EQ(balance.DepositTransactions().front().transactionString, "Deposit 0");
}

TEST_F(RaceResultsRewardTest, AStreakOfNothingEarnsNothingAndJoinsNoList) {
    EXPECT_EQ(Finish(PerfectPi(0, 0.4f)), 0) << "no records yet, and still no record points";
    EXPECT_EQ(records.GetRecordRaceDetails(STREAK), std::nullopt);
    EXPECT_EQ(records.GetRaceDetails(STREAK), nullptr);
    ASSERT_EQ(balance.DepositTransactions().size(), 1u) << "the race is still paid, with nothing";
    EXPECT_EQ(balance.DepositTransactions().front().amount, 0);

    // The zero streak left no entry behind, so 3 is measured against an empty list.
    EXPECT_EQ(Finish(PerfectPi(3, 2.0f)), 5) << "the first real streak is the record";
    EXPECT_EQ(RaceResults::NewRecordText(records, PerfectPi(0, 0.4f)), std::nullopt);
}

} // namespace
