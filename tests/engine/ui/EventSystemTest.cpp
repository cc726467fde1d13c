#include "engine/ui/EventSystem.h"

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

class EventSystemTest : public ::testing::Test {
protected:
    Button& AddCountingButton(const std::string& name, SceneObject* parent, Vector2 size,
                              Vector2 position = {}) {
        Button& button = ui.AddButton(name, parent, size, position);
        button.OnClick().AddListener([this, name] { clicked += name + " "; });
        return button;
    }

    TestSupport::UiTestScene ui;
    std::string clicked;
};

TEST_F(EventSystemTest, TheLaterSiblingIsOnTopAndTakesTheTouch) {
    AddCountingButton("Back", nullptr, {200, 200});
    Button& front = AddCountingButton("Front", nullptr, {100, 100});
    ui.Tap({540, 960});
    ui.Tap({540, 1100}); // outside Front, inside Back
    front.Owner().SetAsFirstSibling();
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "Front Back Back ");
}

TEST_F(EventSystemTest, ALabelOnAButtonLetsTheTouchThroughToTheButton) {
    Button& button = AddCountingButton("Play", nullptr, {200, 100});
    ui.AddRect("Label", &button.Owner(), {200, 100}).Owner().AddComponent<Text>().SetText("Play");
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "Play ");
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhatBlocksAndWhatReacts) {
    AddCountingButton("Under", nullptr, {200, 200});
    SceneObject& overlay = ui.AddRect("Overlay", nullptr, {540, 960}).Owner();
    overlay.AddComponent<Image>();
    AddCountingButton("Inner", &overlay, {100, 100});
    CanvasGroup& group = overlay.AddComponent<CanvasGroup>();

    group.interactable = false;
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "") << "the overlay still blocks, its button does not react";
    group.blocksRaycasts = false;
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "Under ");
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsOnTop) {
    SceneObject& popupCanvas = ui.scene.CreateObject("Popup");
    popupCanvas.AddComponent<Canvas>().sortingOrder = 1;
    AddCountingButton("OnPopup", &popupCanvas, {100, 100});
    popupCanvas.SetAsFirstSibling();
    AddCountingButton("OnMain", nullptr, {100, 100});
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "OnPopup ");
}

TEST_F(EventSystemTest, FindsTheTopmostTappableButtonByName) {
    AddCountingButton("Ok", nullptr, {100, 100}, {-100, 0});
    Button& covered = AddCountingButton("Ok", nullptr, {100, 100}, {100, 0});
    Button& hidden = AddCountingButton("Ok", nullptr, {100, 100}, {0, 300});
    hidden.Owner().SetActive(false);
    ui.AddRect("Cover", nullptr, {100, 100}, {100, 0}).Owner().AddComponent<Image>();

    const auto found = UiQueries::FindTopmostButton(ui.scene, "Ok");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->center, (Vector2{340, 960}));
    EXPECT_NE(found->element, &covered);
    ui.Tap(found->center);
    EXPECT_EQ(clicked, "Ok ");

    found->element->SetInteractable(false);
    EXPECT_FALSE(UiQueries::FindTopmostButton(ui.scene, "Ok"));
    EXPECT_FALSE(UiQueries::FindTopmostButton(ui.scene, "Missing"));
}

} // namespace
} // namespace Engine
