/*
 * Checks that a sprite's size is the explicit one when given, else comes from an installed lookup,
 * and that its bounds follow the object's position and scale.
 */
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SpriteRendererTest, SizeIsGivenOrComesFromTheSpritesPixels) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Flag");
    object.SetPosition({10.0f, 0.0f, 0.0f});
    object.SetLocalScale({2.0f, 1.0f, 1.0f});
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = "flag";
    EXPECT_EQ(sprite.LocalSize(), (Vector2{1.0f, 1.0f})) << "no lookup installed";
    const auto previous = SpriteRenderer::SetNaturalSizeLookup([](const std::string& name) {
        return name == "flag" ? std::optional<Vector2>({150.0f, 300.0f}) : std::nullopt;
    });
    // 150 by 300 pixels become 1.5 by 3 units, at 100 pixels per unit.
    EXPECT_EQ(sprite.LocalSize(), (Vector2{1.5f, 3.0f}));
    // The x scale of 2 widens 1.5 to 3, centred on x = 10, so the left edge is 8.5.
    EXPECT_EQ(sprite.Bounds(), (Rect{8.5f, -1.5f, 3.0f, 3.0f}));
    sprite.size = {4.0f, 1.0f};
    EXPECT_EQ(sprite.LocalSize(), (Vector2{4.0f, 1.0f}));
    // The lookup is static and would otherwise stay in force for later tests.
    SpriteRenderer::SetNaturalSizeLookup(previous);
}

} // namespace
} // namespace Engine
