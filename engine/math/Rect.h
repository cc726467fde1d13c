#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle: (x, y) is its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Minimum edges inside, maximum edges outside, so touching rectangles never both contain a point.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
