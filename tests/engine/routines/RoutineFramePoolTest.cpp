#include "engine/routines/RoutineFramePool.h"

#include "engine/routines/NextFrame.h"
#include "engine/scene/Scene.h"
#include "tests/common/ProcessAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

using namespace Engine;
using TestSupport::ProcessAllocations;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

class Surprise : public Component {
public:
    int intact = 0;
    int broken = 0;

    // Its frame holds a buffer of Bytes: filled with its own pattern, checked after each wait, so a
    // frame given to two routines at once, or one smaller than asked, shows.
    template <size_t Bytes> Routine Appear(int frames, unsigned char pattern) {
        std::array<unsigned char, Bytes> buffer;
        buffer.fill(pattern);
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            const bool same = std::all_of(buffer.begin(), buffer.end(),
                                          [pattern](unsigned char byte) { return byte == pattern; });
            ++(same ? intact : broken);
        }
    }
};

class RoutineFrames : public testing::Test {
protected:
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(FRAME);
        }
    }
    // Runs one appearance of each size to its end: counted, what it allocated.
    template <size_t... Sizes> size_t CountedAppearances() {
        EXPECT_TRUE(ProcessAllocations::Start());
        (surprise.StartRoutine("appear", surprise.Appear<Sizes>(3, 0x5a)), ...);
        RunFrames(4);
        return ProcessAllocations::Stop();
    }
    // Three small ones at once first: the pool exists and the component's list of routines has room.
    void Warm() {
        (void)CountedAppearances<8, 8, 8>();
        surprise.intact = 0;
    }

    Scene scene;
    Surprise& surprise = scene.CreateObject("surprise").AddComponent<Surprise>();
};
} // namespace

// Small, middling and near the largest class: each its own size class.
TEST_F(RoutineFrames, ARoutineStartedAfterOneEndedAllocatesNothing) {
    if (!ProcessAllocations::Available()) {
        GTEST_SKIP() << "counts allocations through the address sanitizer's hooks";
    }
    Warm();
    EXPECT_EQ((CountedAppearances<8, 300, 900>()), 0u) << "the first of each size: made with the pool";
    EXPECT_EQ((CountedAppearances<8, 300, 900>()), 0u) << "again: the frames of the ended ones";
    EXPECT_EQ(surprise.intact, 2 * 3 * 3);
    EXPECT_EQ(surprise.broken, 0);
}

TEST_F(RoutineFrames, AFrameLargerThanEveryClassComesFromTheHeapAndGoesBack) {
    if (!ProcessAllocations::Available()) {
        GTEST_SKIP() << "counts allocations through the address sanitizer's hooks";
    }
    Warm();
    EXPECT_EQ((CountedAppearances<4000>()), 1u);
    EXPECT_EQ(surprise.intact, 3);
}

TEST_F(RoutineFrames, RoutinesAliveTogetherEachKeepTheirOwnFrame) {
    int waits = 0;
    for (unsigned char pattern = 1; pattern <= 12; ++pattern) {
        surprise.StartRoutine("together", surprise.Appear<100>(2 + pattern % 3, pattern));
        waits += 2 + pattern % 3;
    }
    RunFrames(2);
    // Some ended; new ones take their frames while the rest still run.
    for (unsigned char pattern = 13; pattern <= 20; ++pattern) {
        surprise.StartRoutine("together", surprise.Appear<100>(3, pattern));
        waits += 3;
    }
    RunFrames(5);
    EXPECT_FALSE(surprise.IsRoutineRunning("together"));
    EXPECT_EQ(surprise.broken, 0);
    EXPECT_EQ(surprise.intact, waits);
}

TEST_F(RoutineFrames, ARoutineStoppedWhileWaitingGivesItsFrameBack) {
    if (!ProcessAllocations::Available()) {
        GTEST_SKIP() << "counts allocations through the address sanitizer's hooks";
    }
    Warm();
    ASSERT_TRUE(ProcessAllocations::Start());
    for (int round = 0; round < 20; ++round) {
        surprise.StartRoutine("cut short", surprise.Appear<200>(100, 2));
        RunFrames(1);
        surprise.StopRoutine("cut short");
    }
    EXPECT_EQ(ProcessAllocations::Stop(), 0u);
    EXPECT_EQ(surprise.intact, 20);
}

TEST(RoutineFramePool, AfterABurstItKeepsOnlyAFewFramesOfAClass) {
    RoutineFramePool pool;
    std::vector<void*> frames(3 * RoutineFramePool::KEPT_PER_CLASS);
    for (void*& frame : frames) {
        frame = pool.Allocate(100);
    }
    for (void* frame : frames) {
        pool.Release(frame, 100);
    }
    EXPECT_EQ(pool.Kept(), RoutineFramePool::KEPT_PER_CLASS +
                               (RoutineFramePool::CLASS_COUNT - 1) * RoutineFramePool::MADE_AHEAD_PER_CLASS);
}

// Frames made on one thread and destroyed on another, then both threads end: the address sanitizer
// reports any frame freed twice, used after its pool is gone, or leaked at the end.
TEST(RoutineFramePool, AFrameMayBeDestroyedOnAnotherThread) {
    Scene scene;
    auto& surprise = scene.CreateObject("surprise").AddComponent<Surprise>();
    std::vector<Routine> made;
    std::thread maker([&] {
        for (unsigned char pattern = 1; pattern <= 4; ++pattern) {
            made.push_back(surprise.Appear<100>(1, pattern));
        }
    });
    maker.join();
    std::thread destroyer([&made, &surprise] {
        made.clear();
        Routine local = surprise.Appear<100>(1, 9);
    });
    destroyer.join();
    EXPECT_TRUE(made.empty());
}
