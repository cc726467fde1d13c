/*
 * Lists a sprite's fields and works out its size and drawn rectangle. The natural-size lookup is a
 * single one shared by all renderers, so replacing it changes the sizes of those that have no
 * explicit size.
 */
#include "engine/rendering/SpriteRenderer.h"

#include "engine/scene/SceneObject.h"

#include <cmath>
#include <utility>

namespace Engine {
namespace {

SpriteRenderer::NaturalSizeLookup& InstalledLookup() {
    static SpriteRenderer::NaturalSizeLookup lookup;
    return lookup;
}

} // namespace

void SpriteRenderer::DescribeFields(FieldVisitor& fields) {
    fields.Field("sprite", sprite);
    fields.Field("color", color);
    fields.Field("flipX", flipX);
    fields.Field("flipY", flipY);
    fields.Field("sortingOrder", sortingOrder);
    fields.Field("size", size);
    fields.Field("pixelsPerUnit", pixelsPerUnit);
}

Vector2 SpriteRenderer::LocalSize() const {
    // Both sides must be positive; a size of (2, 0) is ignored as a whole.
    if (size.x > 0.0f && size.y > 0.0f) {
        return size;
    }
    const NaturalSizeLookup& lookup = InstalledLookup();
    if (lookup && HasSprite() && pixelsPerUnit > 0.0f) {
        if (const std::optional<Vector2> natural = lookup(sprite)) {
            // A picture of 200 by 100 pixels at 100 pixels per unit is 2 by 1 units.
            return *natural / pixelsPerUnit;
        }
    }
    return {1.0f, 1.0f};
}

Rect SpriteRenderer::Bounds() const {
    const Vector3 scale = Owner().LossyScale();
    const Vector2 local = LocalSize();
    // A negative scale would give a negative width or height, and Rect::Contains would then hold
    // no point.
    const Vector2 extent{std::abs(local.x * scale.x), std::abs(local.y * scale.y)};
    const Vector2 centre = Owner().Position().ToVector2();
    return {centre.x - extent.x / 2.0f, centre.y - extent.y / 2.0f, extent.x, extent.y};
}

SpriteRenderer::NaturalSizeLookup SpriteRenderer::SetNaturalSizeLookup(NaturalSizeLookup lookup) {
    return std::exchange(InstalledLookup(), std::move(lookup));
}

} // namespace Engine
