/*
 * Checks which presses LeaderboardRefreshButton lets through to its refresh callback. Times are
 * passed in as seconds, so no clock is needed. The callback returns whether anything was
 * requested, and only a press that requested something holds back the following ones for a minute,
 * unless RequestsFailed() lifts the hold.
 */
#include "game/online/LeaderboardRefreshButton.h"

#include <gtest/gtest.h>

namespace {

using Zintra::Cloud::LeaderboardRefreshButton;
using Outcome = LeaderboardRefreshButton::Outcome;

TEST(LeaderboardRefreshButtonTest, APressWithinAMinuteOfARequestingPressAsksForNothing) {
    struct Press {
        double at;
        bool anythingToRequest;
        Outcome outcome;
    };
    // The hold counts from the press at 1.0 and is not extended by presses refused in between:
    // 60.9 is 59.9 seconds later and too soon, while 61.0 is exactly 60 and passes.
    const Press presses[] = {
        {0.0, false, Outcome::NothingRequested}, // every board skipped: the next press may try again
        {1.0, true, Outcome::Requested},         {30.0, true, Outcome::TooSoon},
        {60.9, true, Outcome::TooSoon},          {61.0, true, Outcome::Requested},
        {62.0, true, Outcome::TooSoon},
    };
    LeaderboardRefreshButton button;
    int refreshes = 0;
    for (const Press& press : presses) {
        const Outcome outcome = button.Press(press.at, [&] {
            ++refreshes;
            return press.anythingToRequest;
        });
        EXPECT_EQ(outcome, press.outcome) << press.at;
    }
    // The callback ran for the presses at 0.0, 1.0 and 61.0.
    EXPECT_EQ(refreshes, 3) << "a press that is too soon asks nothing";
}

TEST(LeaderboardRefreshButtonTest, APressWhoseRequestsAllFailedDoesNotHoldBackTheNext) {
    LeaderboardRefreshButton button;
    const auto requests = [] { return true; };
    ASSERT_EQ(button.Press(0.0, requests), Outcome::Requested);
    button.RequestsFailed();
    // This press starts a hold of its own, which the press at 10.0 runs into.
    EXPECT_EQ(button.Press(5.0, requests), Outcome::Requested) << "the player may try again at once";
    EXPECT_EQ(button.Press(10.0, requests), Outcome::TooSoon) << "a press still waiting holds back";
}

TEST(LeaderboardRefreshButtonTest, WithoutABackendNothingIsRequested) {
    LeaderboardRefreshButton button;
    EXPECT_EQ(button.Press(0.0, nullptr), Outcome::NothingRequested);
    // A hold started by the first press would make this one TooSoon, so a null callback starts
    // none.
    EXPECT_EQ(button.Press(1.0, nullptr), Outcome::NothingRequested);
}

} // namespace
