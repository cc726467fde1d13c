/*
 * Checks an orthographic camera's conversion between screen pixels and world units. The screen
 * size comes from the scene's input and the position from the camera's object, so a change to
 * either moves the mapping. The fixture uses a portrait screen and an off-centre camera, which
 * makes a swapped axis or a forgotten offset show up.
 */
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        scene.Input().SetScreenSize(1000, 2000);
        SceneObject& object = scene.CreateObject("Main Camera");
        object.SetPosition({3.0f, 1.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        // The size is half the visible height, so 5 shows 10 units from bottom to top.
        camera->SetOrthographicSize(5.0f);
    }

    Scene scene;
    // Points at a component held by an object in the scene, so it is good only while that object
    // exists.
    Camera* camera = nullptr;
};

TEST_F(CameraTest, MapsScreenPixelsOntoTheVisibleWorld) {
    // 2000 pixels show 10 units: 200 pixels a unit, the screen 5 units wide around x = 3.
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 200.0f);
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {0.5f, -4.0f, -10.0f}}, Case{{500, 1000, 10}, {3.0f, 1.0f, 0.0f}},
          Case{{1000, 2000, 0}, {5.5f, 6.0f, -10.0f}}, Case{{700, 100, 0}, {4.0f, -3.5f, -10.0f}}}) {
        // For pixel (700, 100): x = 3 + (700 - 500) / 200 = 4 and y = 1 + (100 - 1000) / 200 =
        // -3.5. Screen z is the distance in front of the camera, so 10 gives -10 + 10 = 0.
        const Vector3 world = camera->ScreenToWorldPoint(c.screen);
        EXPECT_FLOAT_EQ(world.x, c.world.x);
        EXPECT_FLOAT_EQ(world.y, c.world.y);
        EXPECT_FLOAT_EQ(world.z, c.world.z);
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, FollowsSizeAndScreenChanges) {
    camera->SetOrthographicSize(10.0f);
    scene.Input().SetScreenSize(2000, 1000);
    // Size 10 gives a height of 20, and the new aspect of 2 a width of 40.
    const Rect view = camera->WorldViewRect();
    EXPECT_FLOAT_EQ(view.width, 40.0f);
    EXPECT_FLOAT_EQ(view.height, 20.0f);
    EXPECT_FLOAT_EQ(view.Center().x, 3.0f);
}

TEST_F(CameraTest, RayStartsAtTheScreenPointAndLooksIntoTheScene) {
    const Ray ray = camera->ScreenPointToRay({500.0f, 1000.0f});
    EXPECT_EQ(ray.origin, (Vector3{3.0f, 1.0f, -10.0f}));
    EXPECT_GT(ray.direction.z, 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
    EXPECT_EQ(Camera::Main(scene), camera);
    camera->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& other = scene.CreateObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &other);
}

} // namespace
} // namespace Engine
