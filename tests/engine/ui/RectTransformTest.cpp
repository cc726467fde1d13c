/*
 * Checks how anchors, pivot, size and position in canvas units become a rectangle in screen
 * pixels. Every test builds its own scene at scale 2 and reads the result straight after a change,
 * with no frame run in between. The later tests come from the other side: they move the scene
 * object, or load and copy it, and expect the layout to follow.
 */
#include "engine/ui/RectTransform.h"

#include "UiTestScene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using TestSupport::UiTestScene;

TEST(RectTransformTest, LaysOutThroughAnchorsPivotAndParents) {
    UiTestScene ui; // scale 2: the canvas is 540 x 960 units on 1080 x 1920 pixels
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect pixels;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {440, 910, 200, 100}},
        {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {860, 1780, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {40, 40, 1000, 1840}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 10}, {0, 20, 1080, 400}},
    };
    // Between anchors that differ, sizeDelta is added to the span: 540 - 40 = 500 units gives the
    // stretched case its 1000 pixels. In the corner case the pivot lies at (1080 - 20, 1920 - 40),
    // and the rectangle extends left and down from it.
    for (const Case& c : cases) {
        RectTransform& rect = ui.AddRect(c.name, nullptr, c.sizeDelta, c.position);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        EXPECT_EQ(rect.ScreenRect(), c.pixels) << c.name;
    }
}

TEST(RectTransformTest, ChildFollowsItsParentAndWorldPositionIsThePivotInPixels) {
    UiTestScene ui;
    RectTransform& panel = ui.AddRect("Panel", nullptr, {200, 100}, {50, 0});
    RectTransform& child = ui.AddRect("Child", &panel.Owner(), {20, 20});
    child.anchorMin = child.anchorMax = {0, 1}; // the panel's top-left corner
    child.pivot = {0, 1};
    // The panel covers x 440..840 and y 860..1060, so its top-left corner is (440, 1060); the
    // child hangs 40 pixels below that.
    EXPECT_EQ(child.ScreenRect(), (Rect{440, 1020, 40, 40}));
    EXPECT_EQ(child.Owner().Position(), (Vector3{440, 1060, 0}));
    EXPECT_EQ(child.LocalRect(), (Rect{0, -20, 20, 20}));

    panel.SetAnchoredPosition({0, 0});
    EXPECT_EQ(child.ScreenRect(), (Rect{340, 1020, 40, 40}));
}

TEST(RectTransformTest, MovingTheObjectMovesTheLayoutAndCopiesKeepTheMove) {
    UiTestScene ui;
    RectTransform& rect = ui.AddRect("Line", nullptr, {100, 20});
    EXPECT_EQ(rect.ScreenRect(), (Rect{440, 940, 200, 40}));
    SceneObject& line = rect.Owner();
    line.SetPosition(line.Position() + Vector3{0, 60, 0}); // 60 pixels = 30 canvas units
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, 30}));
    EXPECT_EQ(rect.ScreenRect(), (Rect{440, 1000, 200, 40}));

    // Local positions are in canvas units: 5 units move x by 10 pixels, from 440 to 450.
    line.SetLocalPosition(line.LocalPosition() + Vector3{5, 0, 0});
    RectTransform& copy = *ui.scene.Instantiate(line).GetComponent<RectTransform>();
    EXPECT_EQ(copy.ScreenRect(), (Rect{450, 1000, 200, 40}));
}

TEST(RectTransformTest, ACopyOfAHiddenTemplateStaysWhereCodePutsIt) {
    DisplayComponentTypes::Register();
    TestSupport::UiTestScene ui;
    SceneFile::LoadText(ui.scene, R"({"objects": [{"name": "Template", "active": false, "position": [7, 7, 0],
        "components": [{"type": "RectTransform", "sizeDelta": [100, 20], "anchoredPosition": [0, 100]}]}]})",
                        "line.json", ui.canvas);
    SceneObject& line = ui.scene.Instantiate(*ui.scene.Find("Canvas/Template"));
    // Placed while still inactive: switching the copy on afterwards must not put it back at the
    // anchoredPosition it was copied with.
    line.SetPosition({540, 1500, 0});
    line.SetActive(true);
    EXPECT_EQ(line.GetComponent<RectTransform>()->ScreenRect(), (Rect{440, 1480, 200, 40}));
    EXPECT_EQ(ui.scene.Find("Canvas/Template")->GetComponent<RectTransform>()->ScreenRect(),
              (Rect{440, 1140, 200, 40}))
        << "the file's anchoredPosition, not its position, places the template";
}

} // namespace
} // namespace Engine
