/*
 * Checks when a queued board is asked for, asked again and given up. An entry waits out its delay,
 * TakeDue hands it out as a request, and Settle then removes it if the board is current or lets it
 * wait longer. A request that is not settled is repeated by TakeDue after a timeout. The queue has
 * no clock of its own: the tests pass the time in, so they run without waiting.
 */
#include "library/online/LeaderboardRefreshQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orvalis::Cloud::PlayfabIntegration::LeaderboardRefreshQueue;
using Step = LeaderboardRefreshQueue::Step;

// A quarter is exact in binary, so the sums of ticks compare without rounding errors.
constexpr double TICK = 0.25;

// Plays the queue as the manager does: a pass every tick, answers the moment they are asked for,
// the board current from the given request on (never when 0). Returns when each request went out.
std::vector<double> RequestTimes(LeaderboardRefreshQueue& queue, int currentFromRequest) {
    std::vector<double> times;
    // The limit only guards against a queue that fails to empty: the five delays add up to 93
    // seconds.
    for (double now = 0.0; now < 400.0 && !queue.Entries().empty(); now += TICK) {
        for (const auto& due : queue.TakeDue(now)) {
            EXPECT_EQ(due.step, Step::Request);
            times.push_back(now);
        }
        // Counts the requests up to and including this pass, so with 2 the first request is still
        // answered with old values.
        const bool current = currentFromRequest > 0 && static_cast<int>(times.size()) >= currentFromRequest;
        queue.Settle(now, [current](const std::string&) { return current; });
    }
    return times;
}

TEST(LeaderboardRefreshQueueTest, ABoardThatStaysOutOfDateIsAskedAgainAfterDoublingDelaysThenGivenUp) {
    LeaderboardRefreshQueue queue;
    queue.Add("25PI", 0.0);
    const std::vector<double> times = RequestTimes(queue, 0);
    const std::vector<double> delays = {3, 6, 12, 24, 48};
    ASSERT_EQ(times.size(), delays.size());
    double previous = 0.0;
    for (size_t i = 0; i < delays.size(); ++i) {
        // A request goes out on the first tick after the delay, not on it. The first comes at
        // 3.25, and the second at 9.5, since 3.25 + 6 = 9.25 is not yet past.
        EXPECT_GT(times[i] - previous, delays[i]) << "request " << i;
        EXPECT_LE(times[i] - previous, delays[i] + TICK) << "request " << i;
        previous = times[i];
    }
    EXPECT_TRUE(queue.Entries().empty());
}

TEST(LeaderboardRefreshQueueTest, ABoardLeavesTheQueueOnceItsAnswersShowTheNewValue) {
    struct Case {
        int currentFromRequest;
        size_t requests;
    };
    // 5 is the last request before a board is given up, so it must still be able to succeed.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        LeaderboardRefreshQueue queue;
        queue.Add("PI", 0.0);
        EXPECT_EQ(RequestTimes(queue, c.currentFromRequest).size(), c.requests) << c.currentFromRequest;
        EXPECT_TRUE(queue.Entries().empty());
    }
}

TEST(LeaderboardRefreshQueueTest,
     TwoPostingsBeforeTheFirstRequestLeaveOneEntryButOneDuringARequestQueuesAgain) {
    LeaderboardRefreshQueue queue;
    queue.Add("25PI", 0.0);
    queue.Add("25PI", 1.0);
    queue.Add("100PI", 1.0);
    ASSERT_EQ(queue.Entries().size(), 2u);
    // The second posting joined the waiting entry without restarting its delay.
    EXPECT_EQ(queue.Entries()[0].CreatedTimeSeconds, 0.0);

    // 25PI has waited 3.5 seconds, but 100PI only 2.5, so one entry is due.
    ASSERT_EQ(queue.TakeDue(3.5).size(), 1u);
    // The answers on their way may predate this posting, so the board waits once more.
    queue.Add("25PI", 3.6);
    // In order: the 25PI being requested, the waiting 100PI and the new 25PI.
    ASSERT_EQ(queue.Entries().size(), 3u);
    EXPECT_TRUE(queue.Entries()[0].RefreshInProgress);
    EXPECT_FALSE(queue.Entries()[2].RefreshInProgress);
}

TEST(LeaderboardRefreshQueueTest, UnansweredRequestsAreRepeatedAfterAMinuteWithADoubledDelayThenDropped) {
    LeaderboardRefreshQueue queue;
    queue.Add("1KPI", 0.0);
    ASSERT_EQ(queue.TakeDue(4.0).size(), 1u);
    // Exactly 60 seconds after the request is not yet a timeout; the limit has to be exceeded.
    EXPECT_TRUE(queue.TakeDue(64.0).empty());

    struct Pass {
        double now;
        Step step;
        float delayAfter;
    };
    // Each pass comes just over a minute after the one before, since a repeated request starts the
    // minute anew. The delay doubles every time, from 3 to 6 and on to 96.
    const std::vector<Pass> passes = {{64.5, Step::RequestAgainAfterTimeout, 6.0f},
                                      {125.0, Step::RequestAgainAfterTimeout, 12.0f},
                                      {186.0, Step::RequestAgainAfterTimeout, 24.0f},
                                      {247.0, Step::RequestAgainAfterTimeout, 48.0f},
                                      {308.0, Step::RequestAgainAfterTimeout, 96.0f}};
    for (const Pass& pass : passes) {
        const auto due = queue.TakeDue(pass.now);
        ASSERT_EQ(due.size(), 1u) << pass.now;
        EXPECT_EQ(due[0].step, pass.step) << pass.now;
        ASSERT_EQ(queue.Entries().size(), 1u);
        EXPECT_EQ(queue.Entries()[0].NextRefreshTimeInSeconds, pass.delayAfter) << pass.now;
    }
    // With the delay at 96, the next timeout removes the board instead of asking again.
    const auto last = queue.TakeDue(369.0);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].step, Step::DropAfterTimeout);
    EXPECT_TRUE(queue.Entries().empty());
}

TEST(LeaderboardRefreshQueueTest, SettlingLeavesWaitingEntriesAlone) {
    LeaderboardRefreshQueue queue;
    queue.Add("200PI", 0.0);
    // The board is called current, but no request for it has gone out yet, so the entry must stay
    // for its first one.
    queue.Settle(1.0, [](const std::string&) { return true; });
    ASSERT_EQ(queue.Entries().size(), 1u);
    EXPECT_EQ(queue.Entries()[0].NextRefreshTimeInSeconds, LeaderboardRefreshQueue::FIRST_DELAY_SECONDS);
}

} // namespace
