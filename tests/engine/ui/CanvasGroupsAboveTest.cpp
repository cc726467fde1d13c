/*
 * Holds the answers of a CanvasGroupsAbove object against those of CanvasGroup's static functions
 * after the tree or its groups change. The table test builds a new scene per case, asks once,
 * makes one change and asks the same object again, so an answer kept from before the change would
 * show up as a mismatch. The last test follows such a change through to the colour a button
 * displays.
 */
#include "engine/ui/CanvasGroupsAbove.h"

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine {
namespace {

// Whatever changes between two questions, the answer is the one a fresh walk up the tree gives.
TEST(CanvasGroupsAboveTest, AnswersAsAFreshWalkWouldAfterEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(TestSupport::UiTestScene&, SceneObject& panel, SceneObject& other)> change;
    };
    const Case cases[] = {
        {"a group made non-interactable",
         [](auto&, SceneObject& panel, SceneObject&) {
             panel.GetComponent<CanvasGroup>()->interactable = false;
         }},
        {"a group faded",
         [](auto&, SceneObject& panel, SceneObject&) { panel.GetComponent<CanvasGroup>()->alpha = 0.25f; }},
        {"a group disabled", [](auto&, SceneObject& panel,
                                SceneObject&) { panel.GetComponent<CanvasGroup>()->SetEnabled(false); }},
        {"a group added below",
         [](auto&, SceneObject& panel, SceneObject&) {
             // The new group sits between the panel and the element, where there was none at the
             // first question, so looking again only at groups already known would miss it.
             CanvasGroup& added = panel.FindChild("Row")->AddComponent<CanvasGroup>();
             added.blocksRaycasts = false;
             added.interactable = false;
         }},
        {"a group destroyed",
         [](TestSupport::UiTestScene& ui, SceneObject& panel, SceneObject&) {
             ui.scene.Destroy(*panel.GetComponent<CanvasGroup>());
             ui.Frame();
         }},
        {"the row moved under a locked panel",
         [](auto&, SceneObject& panel, SceneObject& other) {
             // No group changes here, only the row's place in the tree. The element leaves the
             // panel's 0.5 and comes under the locked group, with alpha 0.75 and no interaction.
             panel.FindChild("Row")->SetParent(&other, false);
         }},
    };
    for (const Case& item : cases) {
        TestSupport::UiTestScene ui;
        SceneObject& panel = ui.AddRect("Panel", nullptr, {100, 100}).Owner();
        panel.AddComponent<CanvasGroup>().alpha = 0.5f;
        SceneObject& row = ui.AddRect("Row", &panel, {100, 20}).Owner();
        SceneObject& element = ui.AddRect("Element", &row, {50, 20}).Owner();
        SceneObject& other = ui.AddRect("Locked", nullptr, {100, 100}).Owner();
        CanvasGroup& locked = other.AddComponent<CanvasGroup>();
        locked.interactable = false;
        locked.alpha = 0.75f;
        // The same object has to answer before and after the change; a new one made after it would
        // have nothing outdated to give.
        CanvasGroupsAbove groups;
        // Fixes the starting state and makes the object answer once. ASSERT ends the test here if
        // that state is wrong, as the comparisons below would then mean little.
        ASSERT_FLOAT_EQ(groups.Alpha(element), 0.5f) << item.what;
        ASSERT_TRUE(groups.Interactable(element)) << item.what;

        item.change(ui, panel, other);
        EXPECT_FLOAT_EQ(groups.Alpha(element), CanvasGroup::EffectiveAlpha(element)) << item.what;
        EXPECT_EQ(groups.Interactable(element), CanvasGroup::IsInteractable(element)) << item.what;
        EXPECT_EQ(groups.BlocksRaycasts(element), CanvasGroup::BlocksRaycasts(element)) << item.what;
    }
}

TEST(CanvasGroupsAboveTest, AButtonUnderAGroupMadeNonInteractableShowsDisabledOnTheNextFrame) {
    TestSupport::UiTestScene ui;
    SceneObject& panel = ui.AddRect("Panel", nullptr, {540, 960}).Owner();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& button = ui.AddButton("Ok", &panel, {100, 100});
    // Showing the normal colour first proves that the later disabled colour comes from the group's
    // change.
    ui.Frame();
    EXPECT_EQ(button.GetComponent<Image>()->DisplayColor(), button.normalColor);
    group.interactable = false;
    ui.Frame();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.GetComponent<Image>()->DisplayColor(), button.disabledColor);
}

} // namespace
} // namespace Engine
