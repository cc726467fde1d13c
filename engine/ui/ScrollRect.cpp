/*
 * Shifts the content's anchored position by drags or normalized positions and keeps the content
 * over the viewport. Distances are measured in screen pixels, and MoveContent converts them to
 * canvas units. A drag needs OnBeginDrag first, since OnDrag does nothing without a last position.
 * Clamp follows each drag step and also runs in Update, so a resized content or viewport is
 * corrected too.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {
namespace {

// The move along one axis that brings content [low, high] back to cover the
// viewport [viewLow, viewHigh]; a short content is aligned at alignHigh's side.
float AxisCorrection(float low, float high, float viewLow, float viewHigh, bool alignHigh) {
    // Tested first, so at most one edge can leave a gap below. Content 0 to 50 in a view 0 to 100
    // moves by 50 with alignHigh, otherwise by 0.
    if (high - low <= viewHigh - viewLow) {
        return alignHigh ? viewHigh - high : viewLow - low;
    }
    if (low > viewLow) {
        return viewLow - low;
    }
    if (high < viewHigh) {
        return viewHigh - high;
    }
    return 0.0f;
}

} // namespace

void ScrollRect::DescribeFields(FieldVisitor& fields) {
    fields.Reference("content", content);
    fields.Reference("viewport", viewport);
    fields.Field("horizontal", horizontal);
    fields.Field("vertical", vertical);
}

void ScrollRect::Update() {
    Clamp();
}

RectTransform* ScrollRect::Viewport() {
    return viewport != nullptr ? viewport : GetComponent<RectTransform>();
}

// Content must not be null; the callers check it.
void ScrollRect::MoveContent(Vector2 pixels) {
    const Canvas* canvas = content->GetCanvas();
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    content->SetAnchoredPosition(content->AnchoredPosition() + pixels / scale);
}

void ScrollRect::Clamp() {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    Vector2 correction{0.0f, 0.0f};
    if (horizontal) {
        correction.x = AxisCorrection(c.x, c.XMax(), v.x, v.XMax(), false);
    }
    if (vertical) {
        // Screen y grows upwards, so aligning at the high side means the top.
        correction.y = AxisCorrection(c.y, c.YMax(), v.y, v.YMax(), true);
    }
    if (correction != Vector2{0.0f, 0.0f}) {
        MoveContent(correction);
    }
}

void ScrollRect::OnBeginDrag(Vector2 screenPosition) {
    lastDragPosition = screenPosition;
}

void ScrollRect::OnDrag(Vector2 screenPosition) {
    if (!lastDragPosition || content == nullptr) {
        return;
    }
    Vector2 delta = screenPosition - *lastDragPosition;
    // Each step is measured from the previous one, so after a push past an edge the content
    // follows as soon as the finger turns back.
    lastDragPosition = screenPosition;
    delta.x = horizontal ? delta.x : 0.0f;
    delta.y = vertical ? delta.y : 0.0f;
    MoveContent(delta);
    Clamp();
}

void ScrollRect::OnEndDrag() {
    lastDragPosition.reset();
}

std::optional<ScrollRect::Extent> ScrollRect::Measure(Axis axis) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return std::nullopt;
    }
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    if (axis == Axis::Horizontal) {
        return Extent{c.x, v.x, c.width - v.width};
    }
    return Extent{c.y, v.y, c.height - v.height};
}

float ScrollRect::NormalizedPosition(Axis axis) {
    const std::optional<Extent> extent = Measure(axis);
    if (!extent || extent->range <= 0.0f) {
        return 0.0f;
    }
    // Content 300 long in a view of 100 has a range of 200; with its low edge 50 below the view's,
    // this gives 0.25.
    return std::clamp((extent->viewportLow - extent->contentLow) / extent->range, 0.0f, 1.0f);
}

void ScrollRect::SetNormalizedPosition(Axis axis, float value) {
    const std::optional<Extent> extent = Measure(axis);
    if (!extent || extent->range <= 0.0f) {
        return;
    }
    // Reverses NormalizedPosition: for 0.25 and range 200 the low edge belongs 50 below the
    // viewport's, and the move is the distance from where it is now.
    const float move =
        extent->viewportLow - std::clamp(value, 0.0f, 1.0f) * extent->range - extent->contentLow;
    MoveContent(axis == Axis::Horizontal ? Vector2{move, 0.0f} : Vector2{0.0f, move});
}

} // namespace Engine
