/*
 * Puts a button under two nested groups and checks how their alpha and flags combine as each one
 * changes.
 */
#include "engine/ui/CanvasGroup.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(CanvasGroupTest, GroupsAboveAnElementCombineUpToOneThatIgnoresItsParents) {
    TestSupport::UiTestScene ui;
    SceneObject& panel = ui.AddRect("Panel", nullptr, {100, 100}).Owner();
    SceneObject& row = ui.AddRect("Row", &panel, {100, 20}).Owner();
    Button& button = ui.AddButton("Ok", &row, {50, 20});
    SceneObject& element = button.Owner();

    CanvasGroup& panelGroup = panel.AddComponent<CanvasGroup>();
    panelGroup.alpha = 0.5f;
    CanvasGroup& rowGroup = row.AddComponent<CanvasGroup>();
    rowGroup.alpha = 0.5f;
    // Alphas multiply on the way up: 0.5 for the row times 0.5 for the panel gives 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(element), 0.25f);
    EXPECT_FLOAT_EQ(button.GetComponent<Image>()->DisplayColor().a, 0.25f);
    EXPECT_TRUE(button.IsInteractable());

    panelGroup.interactable = false;
    panelGroup.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(element));
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(element));

    // The walk now ends at the row, so the panel's alpha and both its false flags stop counting.
    rowGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(element), 0.5f);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(element));

    // Disabling the row's group also drops its ignoreParentGroups, so the panel counts again: the
    // 0.5 is now the panel's.
    rowGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(element), 0.5f) << "a disabled group has no effect";
    EXPECT_FALSE(button.IsInteractable());
}

} // namespace
} // namespace Engine
