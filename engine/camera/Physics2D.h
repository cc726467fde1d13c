#pragma once

#include "engine/camera/Ray.h"
#include "engine/camera/RaycastHit2D.h"
#include "engine/math/Vector2.h"

#include <limits>

namespace Engine {

class Scene;

// Ray queries against the scene's active, enabled BoxCollider2Ds.
class Physics2D {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // A ray in the plane: the nearest box it enters within distance. A box that
    // contains the origin is hit at distance 0.
    [[nodiscard]] static RaycastHit2D Raycast(Scene& scene, Vector2 origin, Vector2 direction,
                                              float distance = INFINITE_DISTANCE);
    // A ray into the plane (as from Camera::ScreenPointToRay): the nearest box,
    // by depth in front of the ray's origin, whose area contains the ray's path.
    // Equal depths go to the object later in hierarchy order (drawn on top).
    [[nodiscard]] static RaycastHit2D GetRayIntersection(Scene& scene, const Ray& ray,
                                                         float distance = INFINITE_DISTANCE);
};

} // namespace Engine
