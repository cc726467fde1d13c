/*
 * Checks the tick arithmetic behind stored timestamps: calendar dates to ticks and back, local
 * moments to a 64-bit stored form, and the time elapsed since such a value. The stored form holds
 * UTC ticks and marks their kind in the top bits, and reading it adds the offset in force at that
 * moment. A FakeTimeSource supplies the current time and the offset to the static DateTimeTools
 * calls without being passed to them, so a test has to create it first and keep it alive. Elapsed
 * time is the difference of two local clock readings, so an offset change between them shows in
 * the result.
 */
#include "library/util/DateTimeTools.h"

#include "tests/common/FakeTimeSource.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Orvalis::Utilities::DateTimeTools;
using Orvalis::Utilities::LocalDateTime;
using TestSupport::FakeTimeSource;

constexpr std::int64_t SECOND = DateTimeTools::TICKS_PER_SECOND;
constexpr std::int64_t MINUTE = DateTimeTools::TICKS_PER_MINUTE;
constexpr std::int64_t HOUR = DateTimeTools::TICKS_PER_HOUR;
constexpr std::int64_t DAY = DateTimeTools::TICKS_PER_DAY;

// 2026-12-22 12:00:00, worked out independently of the code under test.
constexpr std::int64_t NOON_TICKS = 639'335'376'000'000'000;
constexpr std::uint64_t LOCAL_BIT = 0x8000'0000'0000'0000;

// Builds the expected stored value by setting bit 63. The OR is done on unsigned numbers, and the
// cast back gives a negative value.
std::int64_t Local(std::int64_t utcTicks) {
    return static_cast<std::int64_t>(utcTicks | LOCAL_BIT);
}

TEST(DateTimeToolsTest, CalendarDatesMapToTicksSinceYearOne) {
    struct Case {
        LocalDateTime date;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000},
        {{2000, 2, 29, 23, 59, 59}, 630'874'655'990'000'000},
        {{2026, 12, 22, 12, 0, 0}, NOON_TICKS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeTools::DateTimeToTicks(c.date), c.ticks) << c.date.Year;
        EXPECT_EQ(DateTimeTools::TicksToDateTime(c.ticks), c.date) << c.date.Year;
    }
    // One tick before the next second still reads as 12:00:00, since fractions of a second are
    // dropped.
    EXPECT_EQ(DateTimeTools::TicksToDateTime(NOON_TICKS + SECOND - 1),
              (LocalDateTime{2026, 12, 22, 12, 0, 0}));
}

TEST(DateTimeToolsTest, NowIsStoredAsUtcTicksWithTheLocalMark) {
    for (std::int64_t offset : {0 * HOUR, 2 * HOUR, -5 * HOUR, 14 * HOUR}) {
        FakeTimeSource time(NOON_TICKS, offset);
        std::int64_t stored = DateTimeTools::NowBinary();
        // The stored value is the same for each offset; the offset comes in when it is read.
        EXPECT_EQ(stored, Local(NOON_TICKS)) << offset;
        EXPECT_EQ(DateTimeTools::BinaryToLocalTicks(stored), NOON_TICKS + offset) << offset;
        EXPECT_EQ(DateTimeTools::NowLocalTicks(), NOON_TICKS + offset) << offset;
    }
}

TEST(DateTimeToolsTest, LocalMomentsRoundTripThroughTheBinaryForm) {
    for (std::int64_t offset : {0 * HOUR, 1 * HOUR, -5 * HOUR, -(3 * HOUR + 30 * MINUTE), 14 * HOUR}) {
        FakeTimeSource time(NOON_TICKS, offset);
        std::int64_t stored = DateTimeTools::LocalTicksToBinary(NOON_TICKS);
        // The offset is subtracted on the way in: noon at UTC-3:30 is stored as 15:30 UTC.
        EXPECT_EQ(stored, Local(NOON_TICKS - offset)) << offset;
        EXPECT_EQ(DateTimeTools::BinaryToLocalTicks(stored), NOON_TICKS) << offset;
    }
}

TEST(DateTimeToolsTest, LocalMomentBeforeUtcYearOneIsStoredWrappedAndReadBack) {
    // 0001-01-01 00:30 at UTC+1 is half an hour before the first UTC moment.
    FakeTimeSource time(NOON_TICKS, 1 * HOUR);
    std::int64_t stored = DateTimeTools::LocalTicksToBinary(30 * MINUTE);
    // The UTC moment is -30 minutes, or -18,000,000,000 ticks. It wraps modulo 2^62, which leaves
    // the top two bits free for the kind, and then bit 63 is set.
    EXPECT_EQ(static_cast<std::uint64_t>(stored), 0xBFFF'FFFB'CF1D'CC00u);
    EXPECT_EQ(DateTimeTools::BinaryToLocalTicks(stored), 30 * MINUTE);
    EXPECT_EQ(DateTimeTools::BinaryToLocalDateTime(stored), (LocalDateTime{1, 1, 1, 0, 30, 0}));
    EXPECT_DOUBLE_EQ(DateTimeTools::GetHoursSince(stored),
                     static_cast<double>(NOON_TICKS + HOUR - 30 * MINUTE) / HOUR);
}

TEST(DateTimeToolsTest, PlainTicksAreReadAsLocalTimeWithoutOffset) {
    FakeTimeSource time(NOON_TICKS, -5 * HOUR);
    EXPECT_EQ(DateTimeTools::BinaryToLocalTicks(NOON_TICKS), NOON_TICKS);
    EXPECT_EQ(DateTimeTools::BinaryToLocalDateTime(0), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    // Local time now is 07:00, five hours before UTC noon, so plain ticks for 07:00 are zero hours
    // old.
    EXPECT_DOUBLE_EQ(DateTimeTools::GetHoursSince(NOON_TICKS - 5 * HOUR), 0.0);
}

TEST(DateTimeToolsTest, NeverSetTimestampIsLongAgo) {
    FakeTimeSource time(NOON_TICKS, 1 * HOUR);
    // Zero is read as local midnight of 0001-01-01, which makes it 17,759,317 hours old here.
    EXPECT_GT(DateTimeTools::GetHoursSince(0), 1.7e7);
    EXPECT_DOUBLE_EQ(DateTimeTools::GetHoursSince(0), static_cast<double>(NOON_TICKS + HOUR) / HOUR);
}

TEST(DateTimeToolsTest, SinceIsMeasuredInEachUnitWithFraction) {
    FakeTimeSource time(NOON_TICKS, 2 * HOUR);
    struct Case {
        std::int64_t agoTicks;
        double days, hours, minutes, seconds;
    };
    const Case cases[] = {
        {90 * MINUTE, 0.0625, 1.5, 90.0, 5400.0},
        {3 * DAY + 12 * HOUR, 3.5, 84.0, 5040.0, 302400.0},
        {SECOND / 2, 0.5 / 86400, 0.5 / 3600, 0.5 / 60, 0.5},
        {-2 * HOUR, -2.0 / 24, -2.0, -120.0, -7200.0}, // a moment in the future
    };
    for (const Case& c : cases) {
        // Both readings get the same two hours of offset, so it cancels out and the plain
        // difference remains.
        std::int64_t stored = Local(NOON_TICKS - c.agoTicks);
        EXPECT_DOUBLE_EQ(DateTimeTools::GetDaysSince(stored), c.days) << c.agoTicks;
        EXPECT_DOUBLE_EQ(DateTimeTools::GetHoursSince(stored), c.hours) << c.agoTicks;
        EXPECT_DOUBLE_EQ(DateTimeTools::GetMinutesSince(stored), c.minutes) << c.agoTicks;
        EXPECT_DOUBLE_EQ(DateTimeTools::GetSecondsSince(stored), c.seconds) << c.agoTicks;
    }
}

TEST(DateTimeToolsTest, DaylightSavingChangeBetweenTheMomentsShiftsTheResult) {
    // Clocks go forward an hour at 01:00 UTC: 11 real hours pass, 12 on the wall.
    const std::int64_t change = NOON_TICKS - 11 * HOUR;
    FakeTimeSource time(NOON_TICKS, 1 * HOUR);
    time.ChangeOffsetAt(change, 2 * HOUR);
    std::int64_t stored = Local(NOON_TICKS - 12 * HOUR);
    // The stored moment is 00:00 UTC, read as 01:00 local; now is 12:00 UTC, read as 14:00. The
    // result is 13 hours although 12 have passed.
    EXPECT_DOUBLE_EQ(DateTimeTools::GetHoursSince(stored), 13.0);

    // And back: the same real span reads an hour shorter.
    FakeTimeSource autumn(NOON_TICKS, 2 * HOUR);
    autumn.ChangeOffsetAt(change, 1 * HOUR);
    // The source created last is the one in use: 00:00 UTC now reads as 02:00 and 12:00 UTC as
    // 13:00.
    EXPECT_DOUBLE_EQ(DateTimeTools::GetHoursSince(stored), 11.0);
}

TEST(DateTimeToolsTest, StampTakenNowReadsAsElapsedClockTime) {
    FakeTimeSource time(NOON_TICKS, -8 * HOUR);
    std::int64_t stored = DateTimeTools::NowBinary();
    time.Advance(45 * SECOND);
    EXPECT_DOUBLE_EQ(DateTimeTools::GetSecondsSince(stored), 45.0);
}

TEST(DateTimeToolsTest, LocalTimesAroundAnOffsetChangeResolveToOneUtcMoment) {
    // Local 02:00-03:00 is skipped in spring and 02:00-03:00 repeats in autumn.
    const std::int64_t midnight = NOON_TICKS - 12 * HOUR;
    struct Case {
        const char* name;
        std::int64_t offsetBefore, offsetAfter, localTicks, expectedUtc;
    };
    const Case cases[] = {
        {"before spring change", 1 * HOUR, 2 * HOUR, midnight + 1 * HOUR + 30 * MINUTE,
         midnight + 30 * MINUTE},
        {"in skipped hour", 1 * HOUR, 2 * HOUR, midnight + 2 * HOUR + 30 * MINUTE, midnight + 90 * MINUTE},
        {"after spring change", 1 * HOUR, 2 * HOUR, midnight + 3 * HOUR + 30 * MINUTE,
         midnight + 90 * MINUTE},
        {"in repeated hour", 2 * HOUR, 1 * HOUR, midnight + 2 * HOUR + 30 * MINUTE, midnight + 30 * MINUTE},
        {"after autumn change", 2 * HOUR, 1 * HOUR, midnight + 3 * HOUR + 30 * MINUTE,
         midnight + 150 * MINUTE},
    };
    for (const Case& c : cases) {
        FakeTimeSource time(NOON_TICKS, c.offsetBefore);
        time.ChangeOffsetAt(midnight + 1 * HOUR, c.offsetAfter);
        // Where a local time is skipped or occurs twice, the offset before the change is used. The
        // skipped 02:30 minus 1 hour gives 01:30 UTC, the same moment as 03:30 after the change.
        // The repeated 02:30 minus 2 hours gives 00:30 UTC, its first occurrence.
        EXPECT_EQ(DateTimeTools::LocalTicksToBinary(c.localTicks), Local(c.expectedUtc)) << c.name;
    }
}

TEST(DateTimeToolsTest, UtcKindValueIsReadAsAUtcMoment) {
    FakeTimeSource time(NOON_TICKS, 3 * HOUR);
    // Bit 62 without bit 63 marks UTC. Unlike plain ticks, such a value gets the offset added when
    // read.
    auto utcKind = static_cast<std::int64_t>(static_cast<std::uint64_t>(NOON_TICKS) | 0x4000'0000'0000'0000u);
    EXPECT_EQ(DateTimeTools::BinaryToLocalTicks(utcKind), NOON_TICKS + 3 * HOUR);
    EXPECT_DOUBLE_EQ(DateTimeTools::GetSecondsSince(utcKind), 0.0);
}

} // namespace
