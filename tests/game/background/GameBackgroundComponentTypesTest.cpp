/*
 * Builds a small world from scene text and checks that each layer entry becomes the right
 * controller type, with its field values applied and the layer findable by name through the
 * background controller.
 */
#include "game/background/GameBackgroundComponentTypes.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "game/background/CloudLayerController.h"
#include "game/background/FlagLayerController.h"
#include "library/background/ScrollingBackgroundController.h"

#include <gtest/gtest.h>

namespace {

// The size of 4 differs from the 5 that the cloud height test works with, so ignoring the field
// would show up. The road entry uses the plain layer type and has no children.
constexpr const char* WORLD_FILE = R"({ "objects": [
  { "name": "GameController", "components": [ { "type": "ScrollingBackgroundController" } ] },
  { "name": "CloudLayer", "components": [ { "type": "CloudLayerController", "defaultOrthographicSize": 4 } ],
    "children": [ { "name": "CLOUD1", "position": [0, 4.2, 9.5], "scale": [3, 1.4, 1] } ] },
  { "name": "FlagLayer", "components": [ { "type": "FlagLayerController" } ],
    "children": [ { "name": "FLAG", "position": [0, 0.75, 2.5] } ] },
  { "name": "RoadMultiLayer", "components": [ { "type": "ScrollingBackgroundLayerController" } ] }
] })";

TEST(GameBackgroundComponentTypesTest, TheWorldsSceneFileBuildsEveryKindOfLayer) {
    // Has to come before the load, which turns the type names in the text into components.
    Zintra::GameBackgroundComponentTypes::Register();
    Engine::Scene scene;
    // The scene text holds no camera, so one is made here first.
    scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
    Engine::SceneFile::LoadText(scene, WORLD_FILE, "world.json");
    auto& controller = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController::Instance(scene);
    ASSERT_EQ(controller.LayerControllers().size(), 3u);
    auto* clouds = dynamic_cast<Zintra::CloudLayerController*>(controller.GetLayerController("CloudLayer"));
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->defaultOrthographicSize, 4.0f);
    EXPECT_NE(dynamic_cast<Zintra::FlagLayerController*>(controller.GetLayerController("FlagLayer")),
              nullptr);
    EXPECT_NE(controller.GetLayerController("RoadMultiLayer"), nullptr);
}

} // namespace
