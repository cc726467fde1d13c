/*
 * Loads a small scene text and checks that the registered component types turn it into a working
 * scrolling background. Registration has to come before loading, since the text names the
 * components by type. The test then finds the layer through the controller, gives it a pattern and
 * runs one frame to see an object displayed.
 */
#include "library/background/BackgroundComponentTypes.h"

#include "engine/serialization/SceneFile.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/background/ScrollingBackgroundLayerController.h"
#include "tests/common/BackgroundScene.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvalis::Gaming2D::ScrollingBackground;

// A layer as the world's scene file gives it: the layer object carries the component and its
// children are the templates, each scaled to its sprite's size.
constexpr const char* LAYER_FILE = R"({ "objects": [
  { "name": "Background", "components": [ { "type": "ScrollingBackgroundController" } ] },
  { "name": "BushLayer", "components": [ { "type": "ScrollingBackgroundLayerController" } ],
    "children": [ { "name": "BUSHES", "active": false, "position": [0, 0.2, 5], "scale": [8, 0.9, 1] } ] }
] })";

TEST(BackgroundComponentTypesTest, SceneFilesBuildAControllerAndALayerWithItsTemplates) {
    BackgroundComponentTypes::Register();
    // Registering a second time must do no harm, so callers need not know whether it was done
    // before.
    BackgroundComponentTypes::Register();
    Engine::Scene scene;
    scene.Input().SetScreenSize(1080, 1920);
    scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
    Engine::SceneFile::LoadText(scene, LAYER_FILE, "layer.json");

    auto& controller = ScrollingBackgroundController::Instance(scene);
    auto* bushes = controller.GetLayerController("BushLayer");
    ASSERT_NE(bushes, nullptr);
    ASSERT_EQ(bushes->AssociatedLayerObjectList.size(), 1u);
    // The width comes from the x scale of the BUSHES child, 8 in the scene text.
    EXPECT_FLOAT_EQ(bushes->AssociatedLayerObjectList[0].Width, 8.0f);

    controller.SetDisplaySequence(ScrollingBackgroundLayerDisplaySequence(
        "BushLayer", "BUSHES", 0.95f, 0.0f, 0.0f,
        ScrollingBackgroundLayerDisplaySequence::SPACINGTYPE_PERIODIC_ENDTOEND, scene.Random()));
    // The pattern is set first, then the display is reset to position 0, and the frame after that
    // fills the layer.
    controller.ResetDisplay(0.0f);
    scene.RunFrame(0.02f);
    // One bush stands on the course after the frame, at the very start of the pattern.
    EXPECT_EQ(TestSupport::BackgroundScene::CoursePositions(*bushes), (std::vector<float>{0.0f}));
}

} // namespace
