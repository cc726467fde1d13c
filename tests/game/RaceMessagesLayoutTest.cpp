// The transient messages of a race and of training on screens of every shape: their lines stay
// inside the screen and clear of the start flag, the timer and the pi display, which the camera fit
// scales differently from the canvas the lines are drawn on.

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "library/ui/DisplayMessageManager.h"
#include "platform/sdl/RenderingServices.h"
#include "tests/common/TestAssets.h"
#include "tests/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The size of one simulated screen in pixels; the suite runs its tests once for each size listed
// at the end.
struct ScreenSize {
    int width;
    int height;
};

// Screen pixels, origin bottom-left.
struct Box {
    std::string what;
    float left, bottom, right, top;

    // The comparisons are strict, so boxes that merely share an edge count as clear: a line whose
    // bottom is at 900 does not overlap a sprite whose top is at 900.
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

class RaceMessagesLayoutTest : public TestSupport::ShippedGame,
                               public testing::WithParamInterface<ScreenSize> {
protected:
    // The size is set here because SetUp already launches the game, and Launch hands the size to
    // the input before it loads the scenes.
    RaceMessagesLayoutTest() {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
    }

    void SetUp() override {
        Launch();
        Tap("MainMenuButton"); // the welcome panel of a first launch
        Wait(1.0f);
    }

    // Every line on screen as drawn: its text's width (wrapped to the label's) and height about
    // the label's middle.
    std::vector<Box> MessageLines() const {
        std::vector<Box> lines;
        auto* display = scene->FindObjectOfType<Orvalis::UserInterface::DisplayMessageManager>(true);
        for (const auto& line : display->InUseLabelInstances()) {
            const Engine::Text& text = *line->label;
            auto* rect = text.Owner().GetComponent<Engine::RectTransform>();
            const Engine::Rect area = rect->ScreenRect();
            // The text's size is in canvas units and the label's rectangle in screen pixels; the
            // canvas scale brings both to pixels before they are compared.
            const float scale = text.Owner().GetComponentInParent<Engine::Canvas>()->ScaleFactor();
            // Text wider than its label wraps, so the label's width is the limit: 1200 units at
            // scale 0.5 make 600 pixels, and in a label 500 pixels wide the half width is 250, not
            // 300.
            const float halfWidth = std::min(text.RenderedSize().x * scale, area.width) / 2;
            // The height is not cut to the label, so text taller than its label counts in full.
            const float halfHeight = text.RenderedHeight() * scale / 2;
            const Engine::Vector2 middle = area.Center();
            lines.push_back({"\"" + text.text + "\"", middle.x - halfWidth, middle.y - halfHeight,
                             middle.x + halfWidth, middle.y + halfHeight});
        }
        return lines;
    }

    // Projects two opposite corners of a world box, taken at z 0, through the main camera. The
    // result is in the same bottom-left pixels as MessageLines, which is what lets the two kinds
    // of box be compared. Two corners suffice as long as the camera does not tilt the box.
    Box OnScreen(const std::string& what, Engine::Vector2 min, Engine::Vector2 max) const {
        const Engine::Camera& camera = *Engine::Camera::Main(*scene);
        const Engine::Vector3 low = camera.WorldToScreenPoint({min.x, min.y, 0.0f});
        const Engine::Vector3 high = camera.WorldToScreenPoint({max.x, max.y, 0.0f});
        return {what, low.x, low.y, high.x, high.y};
    }
    Box Sprite(const std::string& path) const {
        const Engine::Rect bounds = scene->Find(path)->GetComponent<Engine::SpriteRenderer>()->Bounds();
        return OnScreen(path, {bounds.x, bounds.y}, {bounds.XMax(), bounds.YMax()});
    }
    // A label's box is in its own coordinates, anchored at its position (the labels here are unscaled).
    Box Label(const std::string& path) const {
        const Engine::SceneObject& label = *scene->Find(path);
        const Engine::Bounds2D bounds = label.GetComponent<Engine::WorldText>()->TextBounds();
        const Engine::Vector2 at = label.Position().ToVector2();
        return OnScreen(path, at + bounds.Min(), at + bounds.Max());
    }

    void ExpectClear(const std::string& moment, const std::vector<Box>& others) const {
        const std::vector<Box> lines = MessageLines();
        // Without a line on screen the loops below would pass without checking anything. The
        // assertion leaves this helper only; the calling test goes on.
        ASSERT_FALSE(lines.empty()) << moment;
        for (const Box& line : lines) {
            EXPECT_GE(line.left, 0.0f) << moment << ": " << line.what << " runs off the left edge";
            EXPECT_LE(line.right, static_cast<float>(screenWidth))
                << moment << ": " << line.what << " runs off the right edge";
            for (const Box& other : others) {
                EXPECT_FALSE(line.Overlaps(other))
                    << moment << ": " << line.what << " crosses " << other.what;
            }
            // The line itself is told apart by address, not by text, so two lines with equal words
            // are still checked against each other. A crossing pair is reported twice, once from
            // each side.
            for (const Box& another : lines) {
                EXPECT_TRUE(&another == &line || !line.Overlaps(another))
                    << moment << ": " << line.what << " crosses " << another.what;
            }
        }
    }

    // Real fonts, so lines are as wide as drawn and wrap where the drawing wraps.
    Engine::Sdl::RenderingServices fonts{TestSupport::AssetDirectory() / "sprites",
                                         "/usr/share/fonts/truetype/dejavu"};
};

TEST_P(RaceMessagesLayoutTest, TheStartAndMistakeLinesOfARaceMissTheFlagAndTheTimer) {
    Tap("RaceButton");
    Wait(1.0f);
    Tap("RACE0Button");
    Wait(1.0f);
    // Measured once, before the mistake, and used for both checks.
    const std::vector<Box> race = {Sprite("StartFinishLine/PostAndLine"),
                                   Sprite("TimerDisplay/CustomUITorvishPhone"),
                                   Label("TimerDisplay/TimerText")};
    ExpectClear("the race's start", race);

    scene->Input().PressKey(Engine::Input::DigitKey(9)); // the first digit is 3
    Wait(0.2f);
    ExpectClear("a mistake on the first digit", race);
}

TEST_P(RaceMessagesLayoutTest, TheThreeLinesThatOpenThePerfectPiRaceMissTheFlagAndTheTimer) {
    Tap("RaceButton");
    Wait(1.0f);
    Tap("RACE5Button");
    Wait(1.0f);
    // MessageLines reads the labels in use and not the queued ones, so this demands that all three
    // lines are up together. With fewer of them the check below could pass without having tested
    // the crowded case.
    ASSERT_EQ(MessageLines().size(), 3u);
    ExpectClear("the perfect-pi race's start",
                {Sprite("StartFinishLine/PostAndLine"), Sprite("TimerDisplay/CustomUITorvishPhone"),
                 Label("TimerDisplay/TimerText")});
}

TEST_P(RaceMessagesLayoutTest, TheLinesThatOpenTrainingMissTheFlagAndThePiDisplay) {
    Tap("TrainingButton");
    Wait(1.0f);
    Tap("LearnPiButton");
    Wait(1.0f);
    ExpectClear("training's start", {Sprite("StartFinishLine/PostAndLine"), Label("PiDisplay")});
}

// 1080x1920 and 540x960 share the 9:16 shape at different scales, 390x844 is narrower still, and
// the last two are landscape at 4:3 and 16:9.
INSTANTIATE_TEST_SUITE_P(Screens, RaceMessagesLayoutTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{540, 960}, ScreenSize{390, 844},
                                           ScreenSize{1440, 1080}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                             // Test names must be unique and may hold letters and digits but no
                             // spaces or punctuation, hence a form like 390x844.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
