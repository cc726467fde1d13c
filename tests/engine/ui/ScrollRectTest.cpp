#include "engine/ui/ScrollRect.h"

#include "UiTestScene.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A 400 x 400 pixel viewport (y 760..1160) over a list 1200 pixels tall,
// which starts with its top at the viewport's top; its first row is a button.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        RectTransform& view = ui.AddRect("Viewport", nullptr, {200, 200});
        view.Owner().AddComponent<Image>();
        content = &ui.AddRect("Content", &view.Owner(), {200, 600});
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
        scroll = &view.Owner().AddComponent<ScrollRect>();
        scroll->content = content;
        row = &ui.AddButton("Row", &content->Owner(), {200, 50});
        RectTransform& rowRect = *row->GetComponent<RectTransform>();
        rowRect.anchorMin = rowRect.anchorMax = rowRect.pivot = {0.5f, 1.0f}; // the list's first row
        row->OnClick().AddListener([this] { ++rowClicks; });
    }

    void Drag(Vector2 from, Vector2 to) {
        ui.Touch(true, from);
        ui.Touch(true, to);
        ui.Touch(false, to);
    }

    TestSupport::UiTestScene ui;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* row = nullptr;
    int rowClicks = 0;
};

TEST_F(ScrollRectTest, DraggingScrollsWithinTheContentsLimits) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Drag({540, 900}, {540, 1100});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.75f);
    EXPECT_FLOAT_EQ(content->ScreenRect().YMax(), 1360.0f);
    Drag({540, 800}, {540, 1150}); // then far past the bottom of the list
    Drag({540, 800}, {540, 1150});
    Drag({540, 800}, {540, 1150});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(content->ScreenRect().y, 760.0f);
    Drag({540, 1150}, {900, 0});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(content->ScreenRect().x, 340.0f) << "the horizontal axis is off";
}

TEST_F(ScrollRectTest, ADragStartedOnARowDoesNotClickIt) {
    Drag({540, 1110}, {540, 1150}); // starts on the row and ends over it
    EXPECT_EQ(rowClicks, 0);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
    ui.Tap(row->GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(ScrollRectTest, ARowScrolledOutOfTheViewportCannotBeTapped) {
    const Vector2 rowCentre{540, 1110}; // the first row, at the top of the viewport
    EXPECT_TRUE(UiQueries::FindTopmostButton(ui.scene, "Row"));
    scroll->SetVerticalNormalizedPosition(0.0f); // the list's top is now far above the viewport
    EXPECT_FALSE(UiQueries::FindTopmostButton(ui.scene, "Row"));
    ui.Tap(row->GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(rowClicks, 0);
    scroll->SetVerticalNormalizedPosition(1.0f);
    ui.Tap(rowCentre);
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(ScrollRectTest, NormalizedPositionIsClampedAndShortContentStaysAtTheTop) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->ScreenRect().y, 360.0f);
    scroll->SetVerticalNormalizedPosition(3.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    scroll->horizontal = true;
    content->SetSizeDelta({400, 600}); // twice the viewport's width
    ui.Frame();
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f) << "it grew about its centre";
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->ScreenRect().XMax(), 740.0f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f);

    content->SetSizeDelta({200, 100}); // shorter than the viewport
    content->SetAnchoredPosition({0, -30});
    ui.Frame();
    EXPECT_FLOAT_EQ(content->ScreenRect().YMax(), 1160.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

} // namespace
} // namespace Engine
