/*
 * Follows a limit of three per 10 seconds, with the clock passed in by hand.
 */
#include "server/core/RateLimiter.h"

#include <gtest/gtest.h>

using Zintra::Server::RateLimiter;

TEST(RateLimiterTest, AWindowHoldsTheLimitThenTellsHowLongToWait) {
    RateLimiter limiter(3, 10'000);
    EXPECT_EQ(limiter.Admit("a", 0), std::nullopt);
    EXPECT_EQ(limiter.Admit("a", 1'000), std::nullopt);
    EXPECT_EQ(limiter.Admit("a", 2'000), std::nullopt);
    // The window opened at 0, so 7,500 ms remain, rounded up to 8 seconds.
    EXPECT_EQ(limiter.Admit("a", 2'500), 8);
    EXPECT_EQ(limiter.Admit("a", 9'999), 1);
    EXPECT_EQ(limiter.Admit("b", 9'999), std::nullopt) << "keys are counted apart";
    EXPECT_EQ(limiter.Admit("a", 10'000), std::nullopt) << "a new window opens";
}
