/*
 * Checks coroutines that a component runs under a name. StartRoutine runs a routine up to its
 * first wait at once; after that each scene.RunFrame resumes it after the updates, until it ends,
 * is stopped or loses its owner. Runner supplies the routines and logs what they do, often with
 * the frame number, so the tests compare exact timing. LifeCounter, held inside a coroutine frame,
 * shows when that frame is really destroyed.
 */
#include "engine/routines/NextFrame.h"
#include "engine/routines/WaitRealSeconds.h"
#include "engine/routines/WaitSeconds.h"
#include "engine/scene/Scene.h"
#include "tests/common/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace Engine;
using testing::ElementsAre;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// Counts how many exist, to see that a routine's frame (holding one) is really destroyed.
struct LifeCounter {
    // Shared by all tests in the process, so a test that leaves a routine alive would upset the
    // counts of the next.
    static inline int alive = 0;
    LifeCounter() { ++alive; }
    LifeCounter(const LifeCounter&) { ++alive; }
    ~LifeCounter() { --alive; }
};

static_assert(!std::is_copy_constructible_v<Routine> && !std::is_copy_assignable_v<Routine>,
              "a routine has exactly one owner");
// A move that cannot throw lets a growing std::vector of routines keep its strong exception
// guarantee.
static_assert(std::is_nothrow_move_constructible_v<Routine>);

class Runner : public Component {
public:
    std::vector<std::string> events;

    // The label is taken by value because the coroutine outlives the call that made it: a
    // reference to the caller's temporary would dangle when the wait ends.
    Routine Wait(std::string label, bool scaled, float seconds) {
        if (scaled) {
            co_await WaitSeconds{seconds};
        } else {
            co_await WaitRealSeconds{seconds};
        }
        events.push_back(label + "@" + std::to_string(Time().FrameCount()));
    }

    // Logs before it waits, so the first entry appears during StartRoutine itself.
    Routine EveryFrame(std::string label) {
        for (;;) {
            events.push_back(label + "@" + std::to_string(Time().FrameCount()));
            co_await NextFrame{};
        }
    }

    // The parameter has no name but still matters: a coroutine copies its parameters into its
    // frame, so the counter lives as long as the frame does.
    Routine Hold(LifeCounter) {
        for (;;) {
            co_await NextFrame{};
        }
    }

    // The routine is running when it asks to be stopped, so its frame cannot be destroyed under
    // it. It goes on to the next co_await and is not resumed from there.
    Routine StopsItself() {
        events.push_back("before");
        StopRoutine("self");
        co_await NextFrame{};
        events.push_back("after stop");
    }

    Routine Child(std::string label) {
        events.push_back(label + " begins");
        co_await NextFrame{};
        co_await NextFrame{};
        events.push_back(label + " ends@" + std::to_string(Time().FrameCount()));
    }

    Routine Parent() {
        events.push_back("parent begins");
        co_await Child("child");
        events.push_back("parent continues@" + std::to_string(Time().FrameCount()));
        co_await Child("second child");
        events.push_back("parent ends");
    }

    // The wait comes first so that the exception leaves through RunFrame and not through
    // StartRoutine.
    Routine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

class Routines : public testing::Test {
protected:
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(FRAME);
        }
    }

    // Members are initialised in this order, and the two references point at what the scene owns,
    // so the scene must be declared first.
    Scene scene;
    SceneObject& object = scene.CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>();
};
} // namespace

TEST_F(Routines, ARoutineRunsAtOnceThenOncePerFrameAfterTheUpdates) {
    runner.StartRoutine("tick", runner.EveryFrame("tick"));
    EXPECT_THAT(runner.events, ElementsAre("tick@0"));
    RunFrames(2);
    EXPECT_THAT(runner.events, ElementsAre("tick@0", "tick@1", "tick@2"));
    EXPECT_TRUE(runner.IsRoutineRunning("tick"));
}

TEST_F(Routines, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
    runner.StartRoutine("scaled", runner.Wait("scaled", true, 1.0f));
    runner.StartRoutine("real", runner.Wait("real", false, 1.0f));
    scene.Time().SetTimeScale(0.0f);
    // 120 frames of 1/60 s are two real seconds: the real wait of one second ends on frame 60,
    // while the scaled one gains nothing.
    RunFrames(120);
    EXPECT_THAT(runner.events, ElementsAre("real@60"));
    EXPECT_TRUE(runner.IsRoutineRunning("scaled"));
    EXPECT_FALSE(runner.IsRoutineRunning("real"));

    scene.Time().SetTimeScale(1.0f);
    // The scaled wait starts to gain time only now, at frame 120, and needs 60 more frames, so it
    // ends on frame 180.
    RunFrames(60);
    EXPECT_THAT(runner.events, ElementsAre("real@60", "scaled@180"));
}

TEST_F(Routines, WaitsEndOnTheFrameThatReachesTheirTime) {
    struct Case {
        bool scaled;
        float timeScale;
        float seconds;
        // Scaled time gains 0.02 s times the scale per frame, so one second takes 50 frames at
        // scale 1, 25 at 2 and 100 at 0.5. Real waits ignore the scale, and a wait of zero seconds
        // still lasts until the next frame.
        int endFrame;
    };
    // 50 frames of 0.02 s sum to slightly less than 1 in floating point: the wait must still end there.
    for (const Case& c :
         {Case{true, 1.0f, 1.0f, 50}, Case{true, 2.0f, 1.0f, 25}, Case{true, 0.5f, 1.0f, 100},
          Case{false, 0.5f, 1.0f, 50}, Case{true, 1.0f, 0.0f, 1}, Case{false, 1.0f, 0.0f, 1}}) {
        // A new scene for each case makes the frame count begin at 0, so the logged number is the
        // length of the wait.
        Scene local;
        auto& component = local.CreateObject("o").AddComponent<Runner>();
        local.Time().SetTimeScale(c.timeScale);
        component.StartRoutine("wait", component.Wait("done", c.scaled, c.seconds));
        // The limit of 200 frames makes a wait that never ends fail the check below on an empty
        // log instead of hanging the test.
        for (int frame = 1; frame <= 200 && component.events.empty(); ++frame) {
            local.RunFrame(0.02f);
        }
        EXPECT_THAT(component.events, ElementsAre("done@" + std::to_string(c.endFrame)))
            << (c.scaled ? "scaled " : "real ") << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(Routines, StopByNameStopsEveryRoutineOfThatNameOnly) {
    runner.StartRoutine("a", runner.EveryFrame("a1"));
    runner.StartRoutine("a", runner.EveryFrame("a2"));
    runner.StartRoutine("b", runner.EveryFrame("b"));
    // All three routines logged once on starting; clearing leaves only what the next frame adds.
    runner.events.clear();
    runner.StopRoutine("a");
    RunFrames(1);
    EXPECT_THAT(runner.events, ElementsAre("b@1"));
    EXPECT_FALSE(runner.IsRoutineRunning("a"));
    EXPECT_TRUE(runner.IsRoutineRunning("b"));

    runner.StopAllRoutines();
    RunFrames(1);
    EXPECT_THAT(runner.events, ElementsAre("b@1"));
    EXPECT_FALSE(runner.IsRoutineRunning("b"));
}

TEST_F(Routines, StoppingOrDestroyingTheOwnerDestroysTheCoroutineFrame) {
    ASSERT_EQ(LifeCounter::alive, 0);
    {
        Routine unstarted = runner.Hold(LifeCounter{});
        EXPECT_EQ(LifeCounter::alive, 1) << "the frame holds its own copy of the argument";
        // The move hands over the one frame without copying it, so the count stays at 1 and only
        // one of the two objects may destroy it at the end of the block.
        Routine moved = std::move(unstarted);
        EXPECT_EQ(LifeCounter::alive, 1);
    }
    EXPECT_EQ(LifeCounter::alive, 0);

    runner.StartRoutine("hold", runner.Hold(LifeCounter{}));
    RunFrames(1);
    EXPECT_EQ(LifeCounter::alive, 1);
    runner.StopRoutine("hold");
    EXPECT_EQ(LifeCounter::alive, 0) << "stop by name";

    runner.StartRoutine("hold", runner.Hold(LifeCounter{}));
    runner.StartRoutine("other", runner.Hold(LifeCounter{}));
    runner.StopAllRoutines();
    EXPECT_EQ(LifeCounter::alive, 0) << "stop all";

    runner.StartRoutine("hold", runner.Hold(LifeCounter{}));
    // Deactivating stops the routines within the call, with no frame needed. The object is made
    // active again below because a routine is not started on an inactive one.
    object.SetActive(false);
    EXPECT_EQ(LifeCounter::alive, 0) << "deactivating the object";
    object.SetActive(true);

    runner.StartRoutine("hold", runner.Hold(LifeCounter{}));
    runner.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(LifeCounter::alive, 1) << "disabling the component keeps its routines";

    scene.Destroy(runner);
    // Destroy only takes effect at the end of a frame, so one has to run before the count can
    // drop.
    RunFrames(1);
    EXPECT_EQ(LifeCounter::alive, 0) << "destroying the component";

    {
        Scene other;
        auto& component = other.CreateObject("o").AddComponent<Runner>();
        component.StartRoutine("hold", component.Hold(LifeCounter{}));
        EXPECT_EQ(LifeCounter::alive, 1);
    }
    EXPECT_EQ(LifeCounter::alive, 0) << "destroying the scene";
}

TEST_F(Routines, ACapturingLambdaHandedToStartRoutineLivesAsLongAsItsRoutine) {
    std::vector<std::string> seen;
    // A lambda's captures live in the closure object, not in the coroutine frame. If the closure
    // were a temporary that died after this statement, the code after the wait would read dead
    // captures, so StartRoutine takes the lambda itself and has to keep it until the routine ends.
    runner.StartRoutine("lambda",
                        [&seen, label = std::string("captured"), counter = LifeCounter{}]() -> Routine {
                            co_await NextFrame{};
                            seen.push_back(label);
                        });
    EXPECT_EQ(LifeCounter::alive, 1);
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("captured"));
    EXPECT_EQ(LifeCounter::alive, 0) << "released with the finished routine";

    runner.StartRoutine("lambda", [counter = LifeCounter{}]() -> Routine {
        for (;;) {
            co_await NextFrame{};
        }
    });
    // The closure must be released when the routine is cut short too, not only when it finishes.
    runner.StopRoutine("lambda");
    EXPECT_EQ(LifeCounter::alive, 0);
}

TEST_F(Routines, ARoutineOnAnInactiveObjectIsNotStarted) {
    TestSupport::LogCapture log;
    object.SetActive(false);
    runner.StartRoutine("hold", runner.Hold(LifeCounter{}));
    // The refused routine is destroyed at once, along with the argument in its frame.
    EXPECT_EQ(LifeCounter::alive, 0);
    EXPECT_FALSE(runner.IsRoutineRunning("hold"));
    EXPECT_TRUE(log.Contains("Routine \"hold\" not started: runner is inactive."));
}

TEST_F(Routines, ARoutineMayStopItself) {
    runner.StartRoutine("self", runner.StopsItself());
    RunFrames(2);
    EXPECT_THAT(runner.events, ElementsAre("before"));
    EXPECT_FALSE(runner.IsRoutineRunning("self"));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    runner.StartRoutine("parent", runner.Parent());
    EXPECT_THAT(runner.events, ElementsAre("parent begins", "child begins"));
    // Each child waits two frames. The first ends on frame 2, the parent goes on in that same
    // frame and starts the second, which ends on frame 4 together with the parent.
    RunFrames(4);
    EXPECT_THAT(runner.events,
                ElementsAre("parent begins", "child begins", "child ends@2", "parent continues@2",
                            "second child begins", "second child ends@4", "parent ends"));
    EXPECT_FALSE(runner.IsRoutineRunning("parent"));
}

TEST_F(Routines, StoppingAParentDestroysTheChildItAwaits) {
    struct Nest : Component {
        Routine Inner(LifeCounter) {
            for (;;) {
                co_await NextFrame{};
            }
        }
        Routine Outer() { co_await Inner(LifeCounter{}); }
    };
    auto& nest = object.AddComponent<Nest>();
    nest.StartRoutine("outer", nest.Outer());
    RunFrames(1);
    EXPECT_GT(LifeCounter::alive, 0) << "the child's argument, and the temporary it was copied from";
    nest.StopRoutine("outer");
    // The child's frame holds a LifeCounter, so the count reaches zero only if stopping the parent
    // destroys the child as well.
    EXPECT_EQ(LifeCounter::alive, 0);
}

TEST_F(Routines, AnExceptionInARoutineLeavesTheFrameAndEndsTheRoutine) {
    runner.StartRoutine("fails", runner.Fails());
    EXPECT_THROW(scene.RunFrame(FRAME), std::runtime_error);
    EXPECT_FALSE(runner.IsRoutineRunning("fails"));
    // The failed routine is already gone, so the same exception does not come back on the next
    // frame.
    EXPECT_NO_THROW(scene.RunFrame(FRAME));
}

TEST_F(Routines, ARoutineStartedInUpdateWaitsForTheNextFrame) {
    struct Starter : Runner {
        bool started = false;
        void Update() override {
            if (!started) {
                started = true;
                // This runs during the updates of frame 1 and logs at once. The routine step later
                // in that frame must skip the new routine, or "tick@1" would appear twice.
                StartRoutine("tick", EveryFrame("tick"));
            }
        }
    };
    auto& starter = object.AddComponent<Starter>();
    RunFrames(2);
    EXPECT_THAT(starter.events, ElementsAre("tick@1", "tick@2"));
}
