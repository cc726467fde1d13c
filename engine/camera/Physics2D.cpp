/*
 * Answers ray queries by testing every active, enabled box collider and keeping the best hit so
 * far. `Raycast` runs within the plane and measures where the ray enters a box;
 * `GetRayIntersection` crosses the plane of each collider's object and checks whether the crossing
 * point is inside. Both take box areas from `WorldBounds` and return an empty hit when nothing
 * qualifies.
 */
#include "engine/camera/Physics2D.h"

#include "engine/camera/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

// Slab test: the distance along the ray at which it enters the box, if it does.
std::optional<float> EntryDistance(const Rect& box, Vector2 origin, Vector2 direction) {
    // Starting at 0 gives a ray from inside the box distance 0, and rejects a box behind the
    // origin, whose `leave` is negative.
    float enter = 0.0f;
    float leave = Physics2D::INFINITE_DISTANCE;
    const float low[2] = {box.x, box.y};
    const float high[2] = {box.XMax(), box.YMax()};
    const float start[2] = {origin.x, origin.y};
    const float step[2] = {direction.x, direction.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis's edges the ray never crosses them, and dividing by the step would
        // be by zero; it misses unless it already runs between them.
        if (step[axis] == 0.0f) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (low[axis] - start[axis]) / step[axis];
        float far = (high[axis] - start[axis]) / step[axis];
        // A ray going in the negative direction meets the high edge first.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    // The ray is in the box only while inside both slabs. From (0, 0) along (1, 0), a box over x 2
    // to 4 and y -1 to 1 gives 2 to 4, so it enters at 2.
    if (enter > leave) {
        return std::nullopt;
    }
    return enter;
}

// Calls visit for every active, enabled collider of the scene, in hierarchy order, without
// gathering them first: touch queries run every frame a touch is held.
template <typename Visit> void ForEachCollider(Scene& scene, Visit visit) {
    for (const SceneObject& root : scene.Roots()) {
        root.VisitComponentsInChildren(false, [&visit](Component& component) {
            if (auto* collider = dynamic_cast<BoxCollider2D*>(&component);
                collider != nullptr && collider->Enabled()) {
                visit(*collider);
            }
            return false;
        });
    }
}

} // namespace

RaycastHit2D Physics2D::Raycast(Scene& scene, Vector2 origin, Vector2 direction, float distance) {
    const float length = direction.Magnitude();
    if (length == 0.0f) {
        return {};
    }
    // With unit length, the entry parameter is a distance in world units, comparable with
    // `distance`.
    const Vector2 unit = direction / length;
    RaycastHit2D best;
    ForEachCollider(scene, [&](BoxCollider2D& collider) {
        const std::optional<float> entry = EntryDistance(collider.WorldBounds(), origin, unit);
        if (entry && *entry <= distance && (!best || *entry < best.distance)) {
            best = {&collider, &collider.Owner(), origin + unit * *entry, *entry};
        }
    });
    return best;
}

RaycastHit2D Physics2D::GetRayIntersection(Scene& scene, const Ray& ray, float distance) {
    if (ray.direction.z == 0.0f) {
        return {};
    }
    RaycastHit2D best;
    ForEachCollider(scene, [&](BoxCollider2D& collider) {
        const float along = (collider.Owner().Position().z - ray.origin.z) / ray.direction.z;
        if (along < 0.0f) {
            return;
        }
        const Vector3 point = ray.GetPoint(along);
        // `along` counts lengths of the direction, which need not be 1: from z = -10 with
        // direction z = 2, an object at z = 0 has `along` 5 and depth 10.
        const float depth = along * ray.direction.Magnitude();
        if (depth <= distance && collider.WorldBounds().Contains(point.ToVector2()) &&
            (!best || depth <= best.distance)) {
            best = {&collider, &collider.Owner(), point.ToVector2(), depth};
        }
    });
    return best;
}

} // namespace Engine
