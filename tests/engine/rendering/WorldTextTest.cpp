/*
 * Checks that a label's size and bounds are measured from its current text, without the tags, and
 * placed around its position by alignment.
 */
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(WorldTextTest, BoundsSitOnTheAnchorByAlignment) {
    Scene scene;
    WorldText& label = scene.CreateObject("PiDisplay").AddComponent<WorldText>();
    label.fontSize = 2.0f;
    label.SetText("3.14<color=\"red\">1</color>  ");
    // Seven characters drawn, one unit each at the fallback's half-size advance.
    EXPECT_EQ(label.GetRenderedValues(), (Vector2{7.0f, 2.0f}));
    struct Case {
        TextAlignment alignment;
        float left;
    };
    // For a width of 7, left alignment starts the text at the anchor, centre shifts it by half the
    // width and right by all of it.
    for (const Case& c : {Case{TextAlignment::Left, 0.0f}, Case{TextAlignment::Center, -3.5f},
                          Case{TextAlignment::Right, -7.0f}}) {
        label.alignment = c.alignment;
        const Bounds2D bounds = label.TextBounds();
        EXPECT_FLOAT_EQ(bounds.center.x - bounds.extents.x, c.left);
        EXPECT_FLOAT_EQ(bounds.extents.y, 1.0f);
    }
    label.SetText("3");
    // The label is still right-aligned from the last case and one character is 1 wide, so the left
    // edge is at -1.
    EXPECT_FLOAT_EQ(label.TextBounds().Min().x, -1.0f) << "bounds follow the text at once";
}

} // namespace
} // namespace Engine
