/*
 * Serves the fields shared by drawn elements, multiplies colour, tint and group alpha channel by
 * channel, and takes its rectangle from the RectTransform on the same object.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::DescribeGraphicFields(FieldVisitor& fields) {
    fields.Field("color", color);
    fields.Field("raycastTarget", raycastTarget);
}

Color Graphic::DisplayColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * GroupAlpha()};
}

Rect Graphic::ScreenRect() const {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    return rect != nullptr ? rect->ScreenRect() : Rect{};
}

} // namespace Engine
