/*
 * Tests ray queries against 2D boxes in a scene. Screen points go through the camera's ray to
 * GetRayIntersection, which looks along z and picks the nearest box under the point, while Raycast
 * travels within the plane and reports where it enters a box. Bounds are built from the object's
 * position and scale together with the collider's own size and offset.
 */
#include "engine/camera/Physics2D.h"
#include "engine/camera/BoxCollider2D.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class Physics2DTest : public ::testing::Test {
protected:
    Physics2DTest() {
        // Square at 1000 pixels, so with the camera's default size a unit is 100 pixels on both
        // axes.
        scene.Input().SetScreenSize(1000, 1000);
        SceneObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<Camera>();
    }

    BoxCollider2D& AddBox(const std::string& name, Vector3 position, Vector2 size) {
        BoxCollider2D& box = scene.CreateObject(name).AddComponent<BoxCollider2D>();
        box.Owner().SetPosition(position);
        box.size = size;
        return box;
    }

    std::string HitAtScreen(Vector2 screen) {
        const RaycastHit2D hit = Physics2D::GetRayIntersection(scene, camera->ScreenPointToRay(screen));
        // The hit converts to false when nothing was struck, and its object is read only after
        // that check.
        return hit ? hit.object->Name() : "nothing";
    }

    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(Physics2DTest, ScreenRayHitsTheNearestBoxUnderThePoint) {
    AddBox("Far", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f});
    AddBox("Near", {1.0f, 0.0f, 1.0f}, {1.0f, 1.0f});
    BoxCollider2D& offset = AddBox("Offset", {-3.0f, 3.0f, 0.0f}, {1.0f, 1.0f});
    // The box centre becomes (-3, 4), covering y from 3.5 to 4.5. Pixel (200, 900) maps to (-3, 4)
    // and hits; (200, 800) maps to y = 3 and misses.
    offset.offset = {0.0f, 1.0f};
    // 100 pixels a unit, the centre of the screen at (0, 0).
    EXPECT_EQ(HitAtScreen({500.0f, 500.0f}), "Far");
    // This is x = 1, where both boxes lie; Near at z = 1 is closer to the camera at z = -10 than
    // Far at z = 5.
    EXPECT_EQ(HitAtScreen({600.0f, 500.0f}), "Near");
    EXPECT_EQ(HitAtScreen({200.0f, 900.0f}), "Offset");
    EXPECT_EQ(HitAtScreen({200.0f, 800.0f}), "nothing") << "the box sits one unit above its object";
    EXPECT_EQ(HitAtScreen({950.0f, 50.0f}), "nothing");
}

TEST_F(Physics2DTest, IgnoresBoxesBehindTheCameraAndInactiveOnes) {
    // The ray starts at z = -10 and heads towards larger z, so a box at -20 is never in front of
    // it.
    AddBox("Behind", {0.0f, 0.0f, -20.0f}, {2.0f, 2.0f});
    BoxCollider2D& disabled = AddBox("Disabled", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
    disabled.SetEnabled(false);
    EXPECT_EQ(HitAtScreen({500.0f, 500.0f}), "nothing");
}

TEST_F(Physics2DTest, ScaleOfTheParentStretchesTheBox) {
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetLocalScale({3.0f, 1.0f, 1.0f});
    BoxCollider2D& box = scene.CreateObject("Child", &parent).AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.WorldBounds(), (Rect{-1.5f, -0.5f, 3.0f, 1.0f}));
    // Pixel 630 is x = 1.3, inside the stretched half width of 1.5 but outside the unscaled 0.5.
    EXPECT_EQ(HitAtScreen({630.0f, 500.0f}), "Child");
}

TEST_F(Physics2DTest, RayInThePlaneReportsWhereItEntersTheNearestBox) {
    AddBox("A", {5.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
    AddBox("B", {10.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
    // The direction has length 2 on purpose: distance is in world units, 4 to A's left edge at 5 -
    // 1, not 2 multiples of the vector.
    const RaycastHit2D hit = Physics2D::Raycast(scene, {0.0f, 0.5f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->Name(), "A");
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_EQ(hit.point, (Vector2{4.0f, 0.5f}));
    EXPECT_FALSE(Physics2D::Raycast(scene, {0.0f, 0.5f}, {1.0f, 0.0f}, 3.0f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast(scene, {0.0f, 0.5f}, {-1.0f, 0.0f})) << "wrong way";
    // The origin is the centre of B, so the ray is already inside and the distance is 0.
    EXPECT_FLOAT_EQ(Physics2D::Raycast(scene, {10.0f, 0.0f}, {0.0f, 1.0f}).distance, 0.0f) << "starts inside";
}

} // namespace
} // namespace Engine
