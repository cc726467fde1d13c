/*
 * Checks that the short date in the classic locale is month, day and two-digit year, padded with
 * zeros and without the time.
 */
#include "library/util/DateFormatting.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Utilities::DateFormatting;
using Orvalis::Utilities::LocalDateTime;

TEST(DateFormattingTest, TheClassicShortDateIsMonthDayAndTwoDigitYearWithoutTheTime) {
    EXPECT_EQ(DateFormatting::ShortDate({2026, 12, 23, 23, 59, 59}, std::locale::classic()), "12/23/26");
    EXPECT_EQ(DateFormatting::ShortDate({2031, 3, 4, 0, 0, 0}, std::locale::classic()), "03/04/31");
}

} // namespace
