#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

// An axis-aligned box that rays can hit. size and offset are in the object's
// local units; the object's scale (through its parents) stretches the box,
// rotation is ignored.
class BoxCollider2D : public Component {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] Rect WorldBounds() const;
};

} // namespace Engine
