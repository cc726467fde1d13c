#include "game/background/PopupBearLayerController.h"

#include "tests/game/background/EasterEggWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Zintra::PopupBearLayerController;

constexpr float DT = 0.1f;
constexpr float FLAG_SPACING = 6.0f;

// The pop-up bear as the race world places it: 1.7 × 1.6 behind the hedge, carried at 0.95.
struct BearWorld : TestSupport::EasterEggWorld<PopupBearLayerController> {
    BearWorld()
        : EasterEggWorld("BearBackgroundLayer", {"POPUPBEAR", {0, 0.45f, 5.2f}, {1.7f, 1.6f, 1}}, 0.95f) {}

    // The runner at position, the game's flag count fed as it does: flags passed, truncated.
    void RunnerAt(float position) {
        layer.currentFlagCount = static_cast<int>(position / FLAG_SPACING);
        Frame(DT, position, 0.0f);
    }

    // Runs a race of flags × 6 units from the start line at speed units per second; returns the
    // flag counts at which the bear appeared.
    std::vector<int> Race(int flags, float speed) {
        std::vector<int> appearances;
        bool showing = false;
        for (float position = -1.4f; position <= static_cast<float>(flags) * FLAG_SPACING;
             position += speed * DT) {
            RunnerAt(position);
            if (layer.EggShowing() && !showing) {
                appearances.push_back(layer.currentFlagCount);
            }
            showing = layer.EggShowing();
        }
        return appearances;
    }
};

TEST(PopupBearLayerControllerTest, TheBearPopsUpEverySeventyFiveFlagsOfALongRaceAndNeverInAShortOne) {
    struct Case {
        int flags;
        std::vector<int> appearances;
    };
    for (const Case& c : {Case{25, {}}, Case{100, {75}}, Case{240, {75, 150, 225}}}) {
        BearWorld bear;
        EXPECT_EQ(bear.Race(c.flags, 12.0f), c.appearances) << c.flags << " flags";
    }
}

TEST(PopupBearLayerControllerTest, TheBearAppearsAtTheRightEdgeAndStopsWithTheScenery) {
    BearWorld bear;
    const float atFlag75 = 75 * FLAG_SPACING;
    bear.RunnerAt(atFlag75);
    Engine::SceneObject* shown = bear.Egg();
    ASSERT_NE(shown, nullptr);
    // Its left edge on the right screen bound, at the template's height and depth.
    EXPECT_NEAR(shown->Position().x - 0.85f, bear.layer.ScreenRight(), 1e-5f);
    EXPECT_EQ(shown->Position().y, 0.45f);
    EXPECT_EQ(shown->Position().z, 5.2f);

    // The Quib moves on two units, then stops: the bear moves 0.95 of that and then waits too.
    bear.RunnerAt(atFlag75 + 2.0f);
    const float stoppedX = shown->Position().x;
    EXPECT_NEAR(stoppedX, bear.layer.ScreenRight() + 0.85f - 1.9f, 1e-4f);
    for (int frame = 0; frame < 100; ++frame) {
        bear.RunnerAt(atFlag75 + 2.0f);
    }
    EXPECT_TRUE(bear.layer.EggShowing());
    EXPECT_EQ(shown->Position().x, stoppedX);

    // Once the Quib runs on, the bear passes and is taken away after leaving on the left.
    float position = atFlag75 + 2.0f;
    while (bear.layer.EggShowing() && position < atFlag75 + 30.0f) {
        position += 0.5f;
        bear.RunnerAt(position);
    }
    EXPECT_FALSE(bear.layer.EggShowing());
    EXPECT_LT(shown->Position().x + 0.85f, bear.layer.ScreenLeft());
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_TRUE(bear.layer.DisplayedObjects().empty());
}

TEST(PopupBearLayerControllerTest, AResetOrASwitchedOffLayerTakesTheBearAway) {
    for (const bool reset : {true, false}) {
        BearWorld bear;
        bear.RunnerAt(75 * FLAG_SPACING);
        Engine::SceneObject* shown = bear.Egg();
        ASSERT_NE(shown, nullptr);
        if (reset) {
            bear.world.controller->ResetDisplay(0.0f);
        } else {
            bear.world.controller->DisableAllEasterEggLayers();
        }
        bear.RunnerAt(0.0f);
        EXPECT_FALSE(bear.layer.EggShowing()) << (reset ? "reset" : "disabled");
        EXPECT_FALSE(shown->ActiveSelf());
        EXPECT_EQ(bear.layer.LastFlagCount(), reset ? 0 : 75);
    }
}

} // namespace
