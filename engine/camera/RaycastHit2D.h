#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class BoxCollider2D;
class SceneObject;

// The result of a ray query; converts to false when nothing was hit.
struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    SceneObject* object = nullptr;
    Vector2 point;
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace Engine
