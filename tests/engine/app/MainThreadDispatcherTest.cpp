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
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until the frame loop asks";
    dispatcher.RunPending();
    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST(Dispatcher, WorkPostedWhileRunningWaitsForTheNextCall) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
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
