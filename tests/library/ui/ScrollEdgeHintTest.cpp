/*
 * Checks that a hint object is active as long as scrolled content reaches past one edge of its
 * viewport. Both tests run a table of content sizes and scroll offsets, with one frame after a
 * change so that the hint can follow it. The fixture serves the right edge, the last test builds
 * its own scene for the bottom edge.
 */
#include "library/ui/ScrollEdgeHint.h"

#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::UserInterface::ScrollEdgeHint;

// A viewport 200 canvas units wide over a row that starts at its left edge.
class ScrollEdgeHintTest : public ::testing::Test {
protected:
    ScrollEdgeHintTest() {
        Engine::RectTransform& view = ui.AddRect("Viewport", nullptr, {200, 100});
        row = &ui.AddRect("Row", &view.Owner(), {600, 100});
        // With anchors and pivot at the left middle, an anchored x of 0 puts the row's left edge
        // on the viewport's, and its right edge lies at width plus offset.
        row->anchorMin = row->anchorMax = row->pivot = {0.0f, 0.5f};
        hint = &ui.AddRect("Fade", &view.Owner(), {40, 100}).Owner();
        auto& edge = view.Owner().AddComponent<ScrollEdgeHint>();
        edge.content = row;
        edge.viewport = &view;
        edge.hint = hint;
    }

    TestSupport::UiTestScene ui;
    Engine::RectTransform* row = nullptr;
    Engine::SceneObject* hint = nullptr;
};

TEST_F(ScrollEdgeHintTest, TheHintShowsWhileTheRowReachesPastTheRightEdge) {
    struct Case {
        const char* what;
        float width;
        float scrolled;
        bool shown;
    };
    // The row's right edge is held against the viewport's 200: 600 - 200 = 400 shows the hint, 600
    // - 400 = 200 does not, and 600 - 399.8 = 200.2 is too small an overhang to count.
    for (const Case& c : {Case{"at the start", 600, 0, true}, Case{"half way", 600, -200, true},
                          Case{"at the end", 600, -400, false}, Case{"a row that fits", 150, 0, false},
                          Case{"half a pixel short of the end", 600, -399.8f, false}}) {
        row->sizeDelta.x = c.width;
        row->SetAnchoredPosition({c.scrolled, 0});
        ui.Frame();
        EXPECT_EQ(hint->ActiveSelf(), c.shown) << c.what;
    }
}

// A viewport 100 units high over a list that hangs from its top edge, scrolled by moving it up.
TEST(ScrollEdgeHintListTest, TheHintShowsWhileTheListReachesPastTheBottomEdge) {
    TestSupport::UiTestScene ui;
    Engine::RectTransform& view = ui.AddRect("Viewport", nullptr, {200, 100});
    Engine::RectTransform& list = ui.AddRect("Rows", &view.Owner(), {200, 300});
    list.anchorMin = list.anchorMax = list.pivot = {0.5f, 1.0f};
    Engine::SceneObject& hint = ui.AddRect("Fade", &view.Owner(), {200, 30}).Owner();
    auto& edge = view.Owner().AddComponent<ScrollEdgeHint>();
    edge.content = &list;
    edge.viewport = &view;
    edge.hint = &hint;
    edge.edge = ScrollEdgeHint::Edge::Bottom;
    struct Case {
        const char* what;
        float height;
        float scrolled;
        bool shown;
    };
    // The list's lower end lies at height minus offset below the top edge: 300 - 100 = 200 is past
    // the viewport's 100, 300 - 200 = 100 is not, and 100.2 counts as the end.
    for (const Case& c : {Case{"at the top", 300, 0, true}, Case{"half way", 300, 100, true},
                          Case{"at the end", 300, 200, false}, Case{"a list that fits", 80, 0, false},
                          Case{"half a pixel short of the end", 300, 199.8f, false}}) {
        list.sizeDelta.y = c.height;
        list.SetAnchoredPosition({0, c.scrolled});
        ui.Frame();
        EXPECT_EQ(hint.ActiveSelf(), c.shown) << c.what;
    }
}

} // namespace
