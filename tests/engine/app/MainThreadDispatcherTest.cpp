/*
 * Exercises a dispatcher that queues callables from worker threads and runs them on the thread
 * that calls RunPending. Posting only stores the work, and RunPending takes what was queued before
 * it began. HasPendingWork answers from the queue and also from registered PendingWork sources,
 * which say whether something falls due within a given time.
 */
#include "engine/app/MainThreadDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Engine::MainThreadDispatcher;
using testing::ElementsAre;

TEST(Dispatcher, WorkPostedFromOtherThreadsRunsOnTheCallingThreadInOrder) {
    MainThreadDispatcher dispatcher;
    std::vector<int> ran;
    const auto mainThread = std::this_thread::get_id();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            dispatcher.Post([&ran, i, mainThread] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ran.push_back(i);
            });
        }
    });
    // Joining first means all three posts are finished, so the checks below do not race with the
    // worker.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until the frame loop asks";
    dispatcher.RunPending();
    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST(Dispatcher, WorkPostedWhileRunningWaitsForTheNextCall) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    // The function posts itself again on each run, so a RunPending that drained until the queue
    // was empty would never return.
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Post(again);
    };
    dispatcher.Post(again);
    dispatcher.RunPending();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    dispatcher.RunPending();
    EXPECT_EQ(runs, 2);
}

namespace {
struct DueIn : Engine::PendingWork {
    double seconds;
    explicit DueIn(double seconds) : seconds(seconds) {}
    bool HasPendingWork(double withinSeconds) const override { return seconds <= withinSeconds; }
};
} // namespace

TEST(Dispatcher, PendingWorkIsWhatIsPostedOrWhatASourceHasDueWithinTheTime) {
    MainThreadDispatcher dispatcher;
    EXPECT_FALSE(dispatcher.HasPendingWork(1.0));
    dispatcher.Post([] {});
    EXPECT_TRUE(dispatcher.HasPendingWork(0.0)) << "posted work";
    dispatcher.RunPending();

    // With 5.0 alone nothing is due within 1.0; adding 0.5 changes that, though not for a window
    // of 0.1.
    DueIn soon(0.5), later(5.0);
    dispatcher.AddPendingWork(later);
    EXPECT_FALSE(dispatcher.HasPendingWork(1.0));
    dispatcher.AddPendingWork(soon);
    EXPECT_TRUE(dispatcher.HasPendingWork(1.0));
    EXPECT_FALSE(dispatcher.HasPendingWork(0.1));
    dispatcher.RemovePendingWork(soon);
    EXPECT_FALSE(dispatcher.HasPendingWork(1.0));
}
