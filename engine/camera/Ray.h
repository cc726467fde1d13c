#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A half-line through the scene; direction need not be normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
