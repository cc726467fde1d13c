#include "engine/ui/ButtonBehavior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// One frame of a press: 'D' touch down inside, 'd' down outside, 'H' held inside,
// 'h' held outside, 'U' up inside, 'u' up outside, 'X' held inside but the button
// is no longer interactable, '-' nothing.
ButtonPointerFrame Frame(char code) {
    switch (code) {
    case 'D':
        return {true, false, true, true};
    case 'd':
        return {true, false, false, true};
    case 'H':
        return {false, false, true, true};
    case 'h':
        return {false, false, false, true};
    case 'U':
        return {false, true, true, true};
    case 'u':
        return {false, true, false, true};
    case 'X':
        return {false, false, true, false};
    default:
        return {false, false, false, true};
    }
}

TEST(ButtonBehaviorTest, ClicksOnlyForAPressThatBeginsAndEndsOnTheButton) {
    struct Case {
        const char* name;
        std::string frames;
        std::string pressed; // 'p' where the button is drawn pressed after the frame
        int clicks;
    };
    const std::vector<Case> cases{
        {"press and release inside", "DHU", "pp.", 1},
        {"press and release in one frame", "DU", "p.", 1},
        {"drag out and release outside", "DHhu", "pp..", 0},
        {"drag out and back before release", "DhHU", "p.p.", 1},
        {"press outside, release inside", "dHU", "...", 0},
        {"made non-interactable while held", "DXHU", "p...", 0},
        {"two clicks", "DUDU", "p.p.", 2},
        {"release without press", "-U", "..", 0},
    };
    for (const Case& c : cases) {
        ButtonBehavior behavior;
        int clicks = 0;
        std::string pressed;
        for (char code : c.frames) {
            clicks += behavior.Step(Frame(code)) ? 1 : 0;
            pressed += behavior.IsPressed() ? 'p' : '.';
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(pressed, c.pressed) << c.name;
    }
}

TEST(ButtonBehaviorTest, NotInteractableNeverClicks) {
    ButtonBehavior behavior;
    EXPECT_FALSE(behavior.Step({true, false, true, false}));
    EXPECT_FALSE(behavior.Step({false, true, true, false}));
    EXPECT_FALSE(behavior.IsPressed());
}

TEST(ButtonBehaviorTest, CancelledPressDoesNotClick) {
    ButtonBehavior behavior;
    behavior.Step(Frame('D'));
    behavior.Cancel();
    EXPECT_FALSE(behavior.Step(Frame('U')));
}

} // namespace
} // namespace Engine
