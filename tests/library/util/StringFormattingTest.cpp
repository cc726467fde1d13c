/*
 * Checks the clock texts made from seconds held as float and from whole milliseconds. Digits are
 * cut off rather than rounded, and hours appear when forced or once the time reaches an hour. The
 * float form shows the value as stored, which may lie just below its decimal spelling, while the
 * millisecond form stays exact.
 */
#include "library/util/StringFormatting.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Orvalis::Utilities::StringFormatting;

struct Case {
    float seconds;
    bool forceHours;
    bool hundredths;
    const char* text;
};

TEST(StringFormattingTest, SecondsAreWrittenAsATruncatedClockText) {
    const Case cases[] = {
        {0.0f, false, false, "00:00"},
        {0.0f, false, true, "00:00.00"},
        {0.0f, true, false, "00:00:00"},
        {0.0f, true, true, "00:00:00.00"},
        {61.5f, false, true, "01:01.50"},
        {9.25f, false, true, "00:09.25"},
        {599.0f, false, false, "09:59"},
        {3599.0f, false, false, "59:59"},
        {3600.0f, false, false, "01:00:00"},
        {3661.25f, false, true, "01:01:01.25"},
        {36000.0f, false, false, "10:00:00"},
        {360000.0f, false, false, "100:00:00"},
        // Truncated, never rounded: no carry into the next second.
        {59.999f, false, true, "00:59.99"},
        // 1.05 and 9.07 are stored just below their hundredth in single precision.
        {1.05f, false, true, "00:01.04"},
        {9.07f, false, true, "00:09.06"},
        {0.999f, false, false, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringFormatting::TotalSecondsToHoursMinutesSeconds(c.seconds, c.forceHours, c.hundredths),
                  c.text)
            << c.seconds;
    }
}

TEST(StringFormattingTest, ShortFormIncludesHoursOnlyWhenNeeded) {
    EXPECT_EQ(StringFormatting::TotalSecondsToHoursMinutesSeconds(75.5f, true), "01:15.50");
    EXPECT_EQ(StringFormatting::TotalSecondsToHoursMinutesSeconds(7275.5f, false), "02:01:15");
}

TEST(StringFormattingTest, TimesFromDamagedDataStillGiveAText) {
    // Values no race produces; they must not overflow the integer parts.
    for (float seconds : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 3.0e38f, -3.0e38f}) {
        // Converting NaN or a float beyond the integer's range to an integer is undefined in C++,
        // so such values must be caught before the conversion. Only the text for NaN is pinned
        // down, as zero.
        EXPECT_FALSE(StringFormatting::TotalSecondsToHoursMinutesSeconds(seconds, true, true).empty())
            << seconds;
    }
    EXPECT_EQ(
        StringFormatting::TotalSecondsToHoursMinutesSeconds(std::numeric_limits<float>::quiet_NaN(), true),
        "00:00.00");
}

} // namespace

TEST(StringFormattingTest, WholeMillisecondsAreWrittenExactly) {
    struct Case {
        std::int64_t milliseconds;
        bool forceHours;
        bool hundredths;
        const char* text;
    };
    // A negative time is written as zero. The largest value splits into 596 hours, 31 minutes and
    // 23,647 milliseconds, which leaves 23 seconds and, cut off, 64 hundredths.
    const Case cases[] = {
        {7100, false, true, "00:07.10"},       // 7.1f would show 00:07.09
        {83456, false, true, "01:23.45"},      // hundredths are truncated, as for seconds
        {3725500, false, true, "01:02:05.50"}, // hours only when the time needs them
        {75500, true, false, "00:01:15"},      {0, false, true, "00:00.00"},
        {-5, false, true, "00:00.00"},         {2147483647, false, true, "596:31:23.64"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringFormatting::TotalMillisecondsToHoursMinutesSeconds(c.milliseconds, c.forceHours,
                                                                           c.hundredths),
                  c.text)
            << c.milliseconds;
    }
}
