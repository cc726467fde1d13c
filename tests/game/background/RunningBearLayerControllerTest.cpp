#include "game/background/RunningBearLayerController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestAssets.h"
#include "tests/game/background/EasterEggWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Zintra::RunningBearLayerController;

constexpr float DT = 0.1f;
constexpr float RUNNER_SPEED = 3.0f;

// The running bear as the race world places it (2 × 1.3 on the road), with the shipped run cycle.
struct BearWorld : TestSupport::EasterEggWorld<RunningBearLayerController> {
    // The stand-in template has no legs for the run cycle to move; its warnings are expected.
    TestSupport::LogCapture log;

    BearWorld() : EasterEggWorld("RunningBearLayer", {"RUNNINGBEAR", {0, -0.5f, 1.5f}, {2, 1.3f, 1}}, 0.0f) {
        Engine::AnimatorControllerLibrary::SetAssetFolder(TestSupport::AssetDirectory());
        Engine::SceneObject& bearTemplate = *layer.AssociatedLayerObjectList[0].BackgroundLayerObject;
        animator = &bearTemplate.AddComponent<Engine::Animator>();
        animator->controller = "animations/running-bear.json";
    }

    // One frame with the runner running on at RUNNER_SPEED.
    void Run(int streak) {
        position += RUNNER_SPEED * DT;
        layer.currentCorrectSequence = streak;
        Frame(DT, position, RUNNER_SPEED);
    }

    float position = 0.0f;
    Engine::Animator* animator = nullptr;
};

TEST(RunningBearLayerControllerTest, TheBearComesInFromTheLeftAndKeepsPaceBehindTheQuib) {
    BearWorld bear;
    bear.Run(5);
    Engine::SceneObject* shown = bear.Egg();
    ASSERT_NE(shown, nullptr);
    const float startX = bear.layer.ScreenLeft() - 1.0f;
    // The first frame already closes in at 5 units a second.
    EXPECT_NEAR(shown->Position().x, startX + 5.0f * DT, 1e-4f);
    EXPECT_EQ(shown->Position().y, -0.5f);
    EXPECT_EQ(shown->Position().z, 1.5f);
    EXPECT_FLOAT_EQ(bear.animator->GetFloat("RunSpeed"), 5.0f + RUNNER_SPEED);

    for (int frame = 0; frame < 20; ++frame) {
        bear.Run(6);
    }
    // On screen, behind the Quib in the middle, running at the Quib's pace.
    EXPECT_FLOAT_EQ(shown->Position().x, bear.layer.TargetX());
    EXPECT_FLOAT_EQ(bear.layer.TargetX(), bear.layer.ScreenLeft() + 1.75f);
    EXPECT_GT(shown->Position().x + 1.0f, bear.layer.ScreenLeft());
    EXPECT_LT(shown->Position().x + 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(bear.animator->GetFloat("RunSpeed"), RUNNER_SPEED);
    EXPECT_TRUE(bear.animator->IsInState("run"));
}

TEST(RunningBearLayerControllerTest, WhileTheBearIsOutFurtherMultiplesDoNotStartAnother) {
    BearWorld bear;
    int frames = 0;
    int streak = 5;
    bear.Run(streak);
    ASSERT_TRUE(bear.layer.EggShowing());
    // A digit every second: multiples of 5 keep coming while the bear follows for 100 seconds.
    while (bear.layer.EggShowing() && frames < 2000) {
        if (++frames % 10 == 0) {
            ++streak;
        }
        bear.Run(streak);
        EXPECT_LE(bear.layer.DisplayedObjects().size(), 1u);
        EXPECT_EQ(bear.layer.LastEggSequence(), 5);
    }
    const float secondsOut = static_cast<float>(frames) * DT;
    // 100 seconds of following, then about a second to drop back behind its start.
    EXPECT_GT(secondsOut, 100.0f);
    EXPECT_LT(secondsOut, 103.0f);
    EXPECT_FALSE(bear.layer.EggShowing());
    // The next multiple brings it back.
    while (streak % 5 != 0) {
        bear.Run(++streak);
    }
    EXPECT_TRUE(bear.layer.EggShowing());
    EXPECT_EQ(bear.layer.LastEggSequence(), streak);
}

TEST(RunningBearLayerControllerTest, TheFollowingClockRunsOnRealTimeWhileTheGameIsFrozen) {
    BearWorld bear;
    bear.Run(5);
    bear.world.scene.Time().SetTimeScale(0.0f);
    int frames = 0;
    while (bear.layer.EggShowing() && frames < 2000) {
        bear.Run(5);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * DT, 101.0f, 1.5f);
}

TEST(RunningBearLayerControllerTest, AResetTakesTheBearAwayAndStopsItsRoutine) {
    BearWorld bear;
    bear.Run(5);
    Engine::SceneObject* shown = bear.Egg();
    ASSERT_NE(shown, nullptr);
    bear.layer.ScrollSpeed = 0.9f;
    bear.world.controller->ResetDisplay(0.0f);
    EXPECT_FALSE(bear.layer.EggShowing());
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_EQ(bear.layer.ScrollSpeed, 0.0f);
    EXPECT_EQ(bear.layer.LastEggSequence(), 0);
    EXPECT_FALSE(bear.layer.IsRoutineRunning("RunningBear"));
}

} // namespace
