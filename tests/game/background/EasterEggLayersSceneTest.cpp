/*
 * Loads the shipped scene data for the surprise layers and checks that it fits the layer code.
 * EggLayersScene registers the component types, sets the asset folder, creates the camera and
 * background controller, and then loads the file. The tests look layers up by name through that
 * controller and compare types, template edges and the animator link with what is expected.
 */
#include "engine/animation/AnimationComponentTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/background/GameBackgroundComponentTypes.h"
#include "game/background/PopupBearLayerController.h"
#include "game/background/RunningBearLayerController.h"
#include "game/background/UFOLayerController.h"
#include "library/background/ScrollingBackgroundController.h"
#include "tests/common/TestAssets.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController;
using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerController;

// The surprise layers' scene data, loaded into a world that has the background controller.
struct EggLayersScene {
    EggLayersScene() {
        Engine::DisplayComponentTypes::Register();
        Engine::AnimationComponentTypes::Register();
        Zintra::GameBackgroundComponentTypes::Register();
        Engine::AnimatorControllerLibrary::SetAssetFolder(TestSupport::AssetDirectory());
        scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
        scene.CreateObject("GameController").AddComponent<ScrollingBackgroundController>();
        Engine::SceneFile::Load(scene, TestSupport::AssetDirectory() / "scenes/easter-egg-layers.json");
    }

    // Gives null both when no layer has that name and when the layer is of another type, so one
    // null check in a test covers a missing layer and a wrongly typed one.
    template <typename T> T* Layer(const char* name) {
        return dynamic_cast<T*>(ScrollingBackgroundController::Instance(scene).GetLayerController(name));
    }

    Engine::Scene scene;
};

TEST(EasterEggLayersSceneTest, EachLayerIsItsTypeAndItsTemplateMeasuresAsWideAsItsSprite) {
    EggLayersScene world;
    struct Case {
        ScrollingBackgroundLayerController* layer;
        const char* templateName;
        float halfWidth;
    };
    // Edges are measured from the template's own centre, so a half width of 0.85 means a left edge
    // of -0.85, a right edge of 0.85 and a sprite 1.7 wide.
    for (const Case& c :
         {Case{world.Layer<Zintra::UFOLayerController>("UFOLayer"), "UFO", 1.0f},
          Case{world.Layer<Zintra::PopupBearLayerController>("BearBackgroundLayer"), "POPUPBEAR", 0.85f},
          Case{world.Layer<Zintra::RunningBearLayerController>("RunningBearLayer"), "RUNNINGBEAR", 1.0f}}) {
        ASSERT_NE(c.layer, nullptr) << c.templateName;
        auto* object = c.layer->GetBackgroundLayerObjectMatchingName(c.templateName);
        ASSERT_NE(object, nullptr) << c.templateName;
        EXPECT_FLOAT_EQ(object->LeftEdge, -c.halfWidth) << c.templateName;
        EXPECT_FLOAT_EQ(object->RightEdge, c.halfWidth) << c.templateName;
    }
}

TEST(EasterEggLayersSceneTest, TheRunningBearDrivesItsTemplatesRunCycle) {
    EggLayersScene world;
    auto* bears = world.Layer<Zintra::RunningBearLayerController>("RunningBearLayer");
    ASSERT_NE(bears, nullptr);
    Engine::SceneObject* bear = world.scene.Find("RunningBearLayer/RUNNINGBEAR");
    ASSERT_NE(bear, nullptr);
    // Compares addresses: the layer must hold the very animator that sits on the template object,
    // not merely one with the same settings.
    EXPECT_EQ(bears->RunningBearAnimator, bear->GetComponent<Engine::Animator>());
}

} // namespace
