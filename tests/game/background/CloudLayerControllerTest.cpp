/*
 * Runs the cloud layer in a small test world and checks where its clouds end up. One test sends a
 * display sequence through the background controller, resets, runs a frame and reads back the
 * displayed instances. The other skips that path and hands the layer an instance with a bad slot
 * index.
 */
#include "game/background/CloudLayerController.h"

#include "tests/common/BackgroundScene.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Sequence = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;
using TestSupport::BackgroundScene;
using Zintra::CloudLayerController;

TEST(CloudLayerControllerTest, CloudsKeepTheirDistanceFromTheTopInProportionToTheCameraSize) {
    struct Case {
        float cameraSize;
        float templateHeight;
        float shownHeight;
    };
    // The expected height is the template height times the camera size over 5: 4.0 × 5.95 / 5 =
    // 4.76 and 3.4 × 6.5 / 5 = 4.42, while size 5 leaves 4.2 as it is.
    for (const Case& c : {Case{5.95f, 4.0f, 4.76f}, Case{5.0f, 4.2f, 4.2f}, Case{6.5f, 3.4f, 4.42f}}) {
        BackgroundScene world(c.cameraSize);
        auto& clouds = world.AddLayer<CloudLayerController>(
            "CloudLayer", {{"CLOUD1", {0, c.templateHeight, 9.5f}, {3, 1.4f, 1}}});
        Sequence sequence("CloudLayer", "CLOUD1", 0.05f, 1, 1, Sequence::SPACINGTYPE_PERIODIC_ENDTOEND,
                          world.scene.Random());
        world.controller->SetDisplaySequence(sequence);
        world.controller->ResetDisplay(0.0f);
        world.Frame(0.0f);
        // Without a displayed cloud the loop below would check nothing and still pass.
        ASSERT_FALSE(clouds.DisplayedObjects().empty());
        for (const auto& cloud : clouds.DisplayedObjects()) {
            const Engine::Vector3 position = cloud.displayedInstance->Position();
            EXPECT_NEAR(position.y, c.shownHeight, 1e-5f) << "camera " << c.cameraSize;
            EXPECT_FLOAT_EQ(position.z, 9.5f);
        }
    }
}

TEST(CloudLayerControllerTest, ASlotOutsideThePatternIsLoggedAndLeftAlone) {
    BackgroundScene world(5.95f);
    auto& clouds = world.AddLayer<CloudLayerController>("CloudLayer", {{"CLOUD1", {1, 4, 9.5f}}});
    world.controller->SetDisplaySequence(
        Sequence("CloudLayer", "CLOUD1", 0.05f, 1, 1, 1, world.scene.Random()));
    Engine::SceneObject& cloud = clouds.InUseLayerObjectList[0]->GetAvailableOrCreateInstance();
    TestSupport::LogCapture log;
    // The sequence has a single slot, so index 3 is past its end.
    clouds.AddOjectToDisplayedObjects(cloud, 3, false);
    EXPECT_TRUE(
        log.Contains("InUseIndex for background layer object out of range - cloud layer controller."));
    EXPECT_EQ(cloud.Position(), (Engine::Vector3{1, 4, 9.5f}));
}

} // namespace
