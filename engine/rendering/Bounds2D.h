#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// A box given by its centre and half-size, as text bounds are reported.
struct Bounds2D {
    Vector2 center;
    Vector2 extents;

    constexpr Vector2 Min() const { return center - extents; }
    constexpr Vector2 Max() const { return center + extents; }
    constexpr Vector2 Size() const { return extents * 2.0f; }
};

} // namespace Engine
