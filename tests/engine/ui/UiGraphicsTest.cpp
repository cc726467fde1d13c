/*
 * Checks which canvases are drawn on their own and in what order. The test builds one hierarchy
 * with ordinary, nested, disabled and hidden canvases, then compares the names in the returned
 * list. A lower sortingOrder comes first, and equal ones keep their hierarchy order.
 */
#include "engine/ui/UiGraphics.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

std::string NamesOf(const std::vector<Canvas*>& canvases) {
    std::string names;
    for (const Canvas* canvas : canvases) {
        names += (names.empty() ? "" : " ") + canvas->Owner().Name();
    }
    return names;
}

} // namespace

TEST(UiGraphics, DrawsRootCanvasesByOrderThenHierarchyAndLeavesNestedOnesToTheirParent) {
    Scene scene;
    const auto addCanvas = [&scene](const std::string& name, SceneObject* parent, int order = 0) -> Canvas& {
        Canvas& canvas = scene.CreateObject(name, parent).AddComponent<Canvas>();
        canvas.sortingOrder = order;
        return canvas;
    };
    addCanvas("Popup", nullptr, 1);
    SceneObject& main = addCanvas("Main", nullptr).Owner();
    // Order -1 would put this canvas first if it were taken for a root.
    addCanvas("Nested", &main, -1);
    SceneObject& world = scene.CreateObject("World");
    // A parent without a canvas does not make this one nested, so it is listed as a root.
    addCanvas("InTheWorld", &world);
    // A disabled canvas is not drawn, and a canvas below it is still nested in it.
    SceneObject& off = addCanvas("Disabled", nullptr).Owner();
    off.GetComponent<Canvas>()->SetEnabled(false);
    addCanvas("BelowDisabled", &off);
    SceneObject& hidden = scene.CreateObject("Hidden");
    addCanvas("BelowHidden", &hidden);
    hidden.SetActive(false);
    addCanvas("Last", nullptr);

    EXPECT_EQ(NamesOf(UiGraphics::CanvasesInDrawOrder(scene)), "Main InTheWorld Last Popup");
}
