#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// Draws a named sprite centred on its object (scaled by the object's scale).
// The sprite is found by name (its file name without extension). Its size in
// world units is `size` when given, else the sprite's own pixel size divided by
// pixelsPerUnit, which needs the sprite file: the platform installs a lookup for
// that; without one (or for a missing sprite) the sprite is one unit square.
//
// Draw order: lower sortingOrder first; within one order, larger z (farther from
// the camera) first; then hierarchy order.
class SpriteRenderer : public Component {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;
    using NaturalSizeLookup = std::function<std::optional<Vector2>(const std::string& spriteName)>;

    std::string sprite; // empty: draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    Vector2 size{0.0f, 0.0f}; // (0, 0): from the sprite's own pixel size
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    // Kept hidden to be shown later (a pool's template): the platform makes its picture ready while
    // it is hidden, so that its first appearance costs its frame nothing.
    bool readyWhileHidden = false;
    // A second scale it will be shown at, made ready too; 0 for none.
    float readyAlsoScaled = 0.0f;

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] bool HasSprite() const { return !sprite.empty(); }
    // The unscaled size in world units.
    [[nodiscard]] Vector2 LocalSize() const;
    // The drawn rectangle in world units, the object's scale applied.
    [[nodiscard]] Rect Bounds() const;

    // Installs the lookup of sprites' own pixel sizes; returns the previous one.
    static NaturalSizeLookup SetNaturalSizeLookup(NaturalSizeLookup lookup);
};

} // namespace Engine
