/*
 * Turns a box given in an object's local units into the world rectangle that ray queries test.
 */
#include "engine/camera/BoxCollider2D.h"

#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine {

void BoxCollider2D::DescribeFields(FieldVisitor& fields) {
    fields.Field("size", size);
    fields.Field("offset", offset);
}

Rect BoxCollider2D::WorldBounds() const {
    const Vector3 scale = Owner().LossyScale();
    const Vector2 centre = Owner().Position().ToVector2() + Vector2{offset.x * scale.x, offset.y * scale.y};
    // A negative scale would give a negative extent; size 2 at scale -3 becomes 6.
    const Vector2 extent{std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
    return {centre.x - extent.x / 2.0f, centre.y - extent.y / 2.0f, extent.x, extent.y};
}

} // namespace Engine
