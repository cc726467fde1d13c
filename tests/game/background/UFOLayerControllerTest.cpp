/*
 * Flies the UFO layer controller through simulated frames of 0.05 seconds and checks which streaks
 * of correct entries bring the UFO out, how it moves, and how it is removed. Fly sets the streak
 * on the layer, runs frames until the UFO has gone and returns its measurements; tests that must
 * act in mid-flight step the frames themselves. The layer remembers the streak it last answered,
 * so flights in one UFOWorld influence each other, and their order matters.
 */
#include "game/background/UFOLayerController.h"

#include "engine/rendering/SpriteRenderer.h"

#include "tests/common/LogCapture.h"
#include "tests/game/background/EasterEggWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Zintra::UFOLayerController;

constexpr float DT = 0.05f;

// The UFO template as the race world places it: 2 × 1.1 at height 3.6, depth 8.
struct UFOWorld : TestSupport::EasterEggWorld<UFOLayerController> {
    // The default size of 5 puts the template, at height 3.6, 1.4 units below the top of the view.
    explicit UFOWorld(float orthographicSize = 5.0f)
        : EasterEggWorld("UFOLayer", {"UFO", {0, 3.6f, 8}, {2, 1.1f, 1}}, 0.0f, orthographicSize) {}

    // What one flight did, frame by frame, with the streak held at sequence.
    struct Flight {
        float scale = 0;
        float depth = 0;
        float height = 0;
        float startX = 0;
        // Starts far to the right so that the first position read replaces it.
        float leftmostX = 1e9f;
        float hoverSeconds = 0;
        float hoverX = 0;
        float seconds = 0;
    };

    // If no UFO is out after the first frame, the zeroed Flight comes back, so callers read a
    // scale of 0 as "nothing appeared". The 60-second cap ends the loop even if the UFO never
    // leaves.
    Flight Fly(int sequence) {
        Flight flight;
        layer.currentCorrectSequence = sequence;
        Frame(DT);
        Engine::SceneObject* ufo = Egg();
        if (ufo == nullptr) {
            return flight;
        }
        // The template is 2 wide, so dividing by 2 turns the width into a factor: 1 for the normal
        // UFO, 3 for the big one.
        flight.scale = ufo->LocalScale().x / 2.0f;
        flight.depth = ufo->Position().z;
        flight.height = ufo->Position().y;
        flight.startX = ufo->Position().x;
        while (layer.EggShowing() && flight.seconds < 60.0f) {
            flight.leftmostX = std::min(flight.leftmostX, ufo->Position().x);
            Frame(DT);
            flight.seconds += DT;
            // A speed of 0 while the UFO is still showing is how a hover is recognised.
            if (layer.EggShowing() && layer.AutoMoveSpeed == 0.0f) {
                flight.hoverSeconds += DT;
                flight.hoverX = ufo->Position().x;
            }
        }
        return flight;
    }
};

TEST(UFOLayerControllerTest, AStreakOfFiftyShowsOneNormalUFOThatCrossesTurnsAndLeavesToTheRight) {
    UFOWorld ufo;
    const UFOWorld::Flight flight = ufo.Fly(50);
    EXPECT_FLOAT_EQ(flight.scale, 1.0f);
    EXPECT_FLOAT_EQ(flight.depth, 8.0f);
    EXPECT_FLOAT_EQ(flight.height, 3.6f);
    // Its left edge just beyond the right screen bound.
    EXPECT_FLOAT_EQ(flight.startX, ufo.layer.ScreenRight() + 1.0f);
    EXPECT_LT(flight.leftmostX, ufo.layer.ScreenLeft() - 1.0f);
    EXPECT_EQ(flight.hoverSeconds, 0.0f);
    // 7.7 units left at 2 per second (checked every half second), the same back at 4 per second.
    EXPECT_GT(flight.seconds, 5.5f);
    // 7.7 units at 2 per second take 3.85 seconds, which the half-second check stretches to about
    // 4. The 8 units back at 4 per second add 2, so roughly 6 seconds are expected.
    EXPECT_LT(flight.seconds, 7.5f);
    EXPECT_FALSE(ufo.layer.EggShowing());
    EXPECT_TRUE(ufo.layer.DisplayedObjects().empty());
}

TEST(UFOLayerControllerTest, ReachingAHundredInTheSameStreakShowsABigUFOThatHoversOverTheQuib) {
    UFOWorld ufo;
    ASSERT_FLOAT_EQ(ufo.Fly(50).scale, 1.0f);
    // Same world and no drop in between, so 100 continues the streak that already showed the UFO
    // at 50.
    const UFOWorld::Flight big = ufo.Fly(100);
    EXPECT_FLOAT_EQ(big.scale, 3.0f);
    EXPECT_FLOAT_EQ(big.depth, 5.5f);
    EXPECT_FLOAT_EQ(big.startX, ufo.layer.ScreenRight() + 3.0f);
    EXPECT_LT(big.leftmostX, ufo.layer.ScreenLeft() - 3.0f);
    EXPECT_NEAR(big.hoverSeconds, 3.0f, DT + 1e-4f);
    // It stops within a frame's flight past the middle, where the Quib runs.
    EXPECT_GE(big.hoverX, 0.0f);
    // At 12 units per second a frame covers 12 × 0.05 = 0.6 units, the furthest it may overshoot
    // the middle.
    EXPECT_LT(big.hoverX, 12.0f * DT + 1e-4f);
    EXPECT_FALSE(ufo.layer.EggShowing());
}

TEST(UFOLayerControllerTest, EveryMultipleShowsOnceAndABrokenStreakReArmsIt) {
    struct Case {
        const char* what;
        std::vector<int> streaks;
        int appearances;
    };
    const std::vector<Case> cases{
        {"a streak held at 50", {50, 50, 51, 50}, 1},
        {"a mistake at 49, then 50 again", {49, 0, 1, 50}, 1},
        {"50, a mistake, then 50 again", {50, 0, 1, 50}, 2},
        {"a streak that never reaches 50", {10, 49, 0, 49}, 0},
        {"50, 100, 150 in one streak", {50, 99, 100, 150}, 3},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so that no remembered streak leaks into the next one.
        UFOWorld ufo;
        int appearances = 0;
        for (int streak : c.streaks) {
            if (ufo.Fly(streak).scale > 0.0f) {
                ++appearances;
            }
        }
        EXPECT_EQ(appearances, c.appearances) << c.what;
    }
}

TEST(UFOLayerControllerTest, AStreakBrokenWhileTheUFOIsOutStillReArmsIt) {
    UFOWorld ufo;
    ufo.layer.currentCorrectSequence = 50;
    ufo.Frame(DT);
    ASSERT_TRUE(ufo.layer.EggShowing());
    ufo.layer.currentCorrectSequence = 0;
    ufo.Frame(DT);
    EXPECT_EQ(ufo.layer.LastEggSequence(), 0);
    // The old flight has to end first, or Fly below would measure this UFO instead of a new one.
    while (ufo.layer.EggShowing()) {
        ufo.Frame(DT);
    }
    EXPECT_GT(ufo.Fly(50).scale, 0.0f);
}

TEST(UFOLayerControllerTest, TheBigUFOIsDrawnInFrontOfTheSceneryAndTheNextNormalOneBehindItAgain) {
    UFOWorld ufo;
    auto& saucer =
        ufo.layer.AssociatedLayerObjectList[0].BackgroundLayerObject->AddComponent<Engine::SpriteRenderer>();
    saucer.sortingOrder = 4;
    EXPECT_FLOAT_EQ(ufo.Fly(100).scale, 3.0f);
    EXPECT_EQ(saucer.sortingOrder, 8);
    // Breaks the streak, so that 50 counts as newly reached after 100.
    ufo.Fly(0);
    EXPECT_FLOAT_EQ(ufo.Fly(50).scale, 1.0f);
    EXPECT_EQ(saucer.sortingOrder, 4);
}

TEST(UFOLayerControllerTest, AnIntervalOfZeroNeverShowsTheUFO) {
    UFOWorld ufo;
    ufo.layer.CorrectPiSequenceIntervalForEgg = 0;
    EXPECT_EQ(ufo.Fly(50).scale, 0.0f);
    EXPECT_FALSE(ufo.layer.EggShowing());
}

TEST(UFOLayerControllerTest, AResetWhileTheBigUFOHoversRemovesItAtOnce) {
    UFOWorld ufo;
    ufo.layer.currentCorrectSequence = 100;
    ufo.Frame(DT);
    Engine::SceneObject* big = ufo.Egg();
    ASSERT_NE(big, nullptr);
    // Fly would run on to the end of the flight, so the frames are stepped here until the speed
    // drops to 0.
    for (float t = 0; t < 30.0f && ufo.layer.AutoMoveSpeed != 0.0f; t += DT) {
        ufo.Frame(DT);
    }
    ASSERT_EQ(ufo.layer.AutoMoveSpeed, 0.0f) << "the big UFO never hovered";

    ufo.world.controller->ResetDisplay(0.0f);
    EXPECT_FALSE(ufo.layer.EggShowing());
    EXPECT_TRUE(ufo.layer.DisplayedObjects().empty());
    // The pointer taken before the reset is still used here: the UFO is switched off, not
    // destroyed.
    EXPECT_FALSE(big->ActiveSelf());
    EXPECT_EQ(ufo.layer.currentCorrectSequence, 0);
    EXPECT_EQ(ufo.layer.LastEggSequence(), 0);
    EXPECT_FALSE(ufo.layer.IsRoutineRunning("UFO"));
    // Nothing comes back once the hover would have ended.
    for (int frame = 0; frame < 100; ++frame) {
        ufo.Frame(DT);
    }
    EXPECT_EQ(ufo.Egg(), nullptr);
}

TEST(UFOLayerControllerTest, TheUFOKeepsItsDistanceFromTheTopForTheCameraSize) {
    UFOWorld ufo(5.95f);
    ufo.layer.currentCorrectSequence = 50;
    ufo.Frame(DT);
    ASSERT_NE(ufo.Egg(), nullptr);
    // The view is 5.95 / 5 = 1.19 times the default, so the gap of 1.4 grows to 1.666 and the
    // height becomes 4.284.
    EXPECT_NEAR(ufo.Egg()->Position().y, 5.95f - 1.4f * 1.19f, 1e-5f);
}

TEST(UFOLayerControllerTest, ASlotOutsideThePatternIsLoggedAndLeftAlone) {
    UFOWorld ufo;
    Engine::SceneObject& instance = ufo.layer.InUseLayerObjectList[0]->GetAvailableOrCreateInstance();
    // A position unlike the template's, so that any repositioning would show.
    instance.SetPosition({1, 2, 8});
    TestSupport::LogCapture log;
    ufo.layer.AddOjectToDisplayedObjects(instance, 1, false);
    EXPECT_TRUE(log.Contains("InUseIndex for background layer object out of range - UFO layer controller."));
    EXPECT_EQ(instance.Position(), (Engine::Vector3{1, 2, 8}));
}

} // namespace
