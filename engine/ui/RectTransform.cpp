/*
 * Turns anchors, pivot and size into a pixel rectangle, computed anew on each request. ScreenRect
 * asks Parent for the nearest laid-out ancestor, whose own rectangle is computed first, so a call
 * climbs towards the canvas. It then writes the local position and remembers it, and
 * AbsorbTransformMove compares against that value to find moves made by code. Such a move has to
 * be absorbed before anchoredPosition is used.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::DescribeFields(FieldVisitor& fields) {
    // Read for a copy: the copy must see a move made by code since the last layout.
    AbsorbTransformMove();
    fields.Field("anchorMin", anchorMin);
    fields.Field("anchorMax", anchorMax);
    fields.Field("pivot", pivot);
    fields.Field("sizeDelta", sizeDelta);
    fields.Field("anchoredPosition", anchoredPosition);
    // Written by a load or a copy: lay out at once, so the local position agrees with the
    // fields and a later move by code (a copy placed before it is shown) is seen as one.
    static_cast<void>(ScreenRect());
}

Vector2 RectTransform::AnchoredPosition() {
    AbsorbTransformMove();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Takes in a pending move first; otherwise the next layout would add it on top of the new
    // position.
    AbsorbTransformMove();
    anchoredPosition = position;
}

void RectTransform::AbsorbTransformMove() {
    if (!writtenLocalPosition) {
        return;
    }
    const Vector2 local = Owner().LocalPosition().ToVector2();
    if (local != *writtenLocalPosition) {
        // If the layout wrote x = 10 and code then set 15, the anchored position grows by 5.
        anchoredPosition += local - *writtenLocalPosition;
        writtenLocalPosition = local;
    }
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

RectTransform::ParentLayout RectTransform::Parent() {
    Canvas* canvas = GetCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    SceneObject* direct = Owner().Parent();
    for (SceneObject* ancestor = direct; ancestor != nullptr; ancestor = ancestor->Parent()) {
        const bool isDirect = ancestor == direct;
        // Tested before RectTransform, because an object with a Canvas takes its rectangle from
        // the canvas.
        if (Canvas* parentCanvas = ancestor->GetComponent<Canvas>()) {
            parentCanvas->ApplyScreenTransform();
            const Rect screen = parentCanvas->ScreenRect();
            // An origin is returned only for the direct parent, since local positions are relative
            // to that object.
            return {screen, scale, isDirect ? std::optional<Vector2>(screen.Center()) : std::nullopt};
        }
        if (RectTransform* parent = ancestor->GetComponent<RectTransform>()) {
            const Rect rect = parent->ScreenRect();
            const Vector2 origin{rect.x + parent->pivot.x * rect.width,
                                 rect.y + parent->pivot.y * rect.height};
            return {rect, scale, isDirect ? std::optional<Vector2>(origin) : std::nullopt};
        }
    }
    return {Rect{}, scale, std::nullopt};
}

Rect RectTransform::ScreenRect() {
    if (Canvas* own = Owner().GetComponent<Canvas>()) {
        own->ApplyScreenTransform();
        return own->ScreenRect();
    }
    const ParentLayout parent = Parent();
    // Has to come before the local position is written below, which would overwrite a move made by
    // code.
    AbsorbTransformMove();
    const Rect& area = parent.screenRect;
    // Along x, with an area from 0 to 200, anchors and pivot 0.5, sizeDelta 100, anchoredPosition
    // 10 and scale 2: span is 0, size 200 and the pivot point 120, so the rectangle starts at 20.
    const Vector2 low{area.x + anchorMin.x * area.width, area.y + anchorMin.y * area.height};
    const Vector2 high{area.x + anchorMax.x * area.width, area.y + anchorMax.y * area.height};
    const Vector2 span = high - low;
    const Vector2 size = span + sizeDelta * parent.scale;
    const Vector2 anchorPoint{low.x + span.x * pivot.x, low.y + span.y * pivot.y};
    const Vector2 pivotPoint = anchorPoint + anchoredPosition * parent.scale;
    if (parent.transformOrigin && parent.scale != 0.0f) {
        const Vector2 local = (pivotPoint - *parent.transformOrigin) / parent.scale;
        const Vector3 current = Owner().LocalPosition();
        if (current.ToVector2() != local) {
            // The layout sets x and y; z keeps its value.
            Owner().SetLocalPosition({local.x, local.y, current.z});
        }
        writtenLocalPosition = local;
    }
    return {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRect() {
    const Rect screen = ScreenRect();
    Canvas* canvas = GetCanvas();
    // A zero scale falls back to 1 to avoid dividing by zero.
    const float scale = canvas != nullptr && canvas->ScaleFactor() != 0.0f ? canvas->ScaleFactor() : 1.0f;
    const Vector2 size{screen.width / scale, screen.height / scale};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace Engine
