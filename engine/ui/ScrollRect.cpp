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
    lastDragPosition = screenPosition;
    delta.x = horizontal ? delta.x : 0.0f;
    delta.y = vertical ? delta.y : 0.0f;
    MoveContent(delta);
    Clamp();
}

void ScrollRect::OnEndDrag() {
    lastDragPosition.reset();
}

float ScrollRect::VerticalNormalizedPosition() {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return 0.0f;
    }
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    const float range = c.height - v.height;
    return range > 0.0f ? std::clamp((v.y - c.y) / range, 0.0f, 1.0f) : 0.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    const float range = c.height - v.height;
    if (range > 0.0f) {
        MoveContent({0.0f, (v.y - std::clamp(value, 0.0f, 1.0f) * range) - c.y});
    }
}

float ScrollRect::HorizontalNormalizedPosition() {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return 0.0f;
    }
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    const float range = c.width - v.width;
    return range > 0.0f ? std::clamp((v.x - c.x) / range, 0.0f, 1.0f) : 0.0f;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    const Rect c = content->ScreenRect();
    const Rect v = view->ScreenRect();
    const float range = c.width - v.width;
    if (range > 0.0f) {
        MoveContent({(v.x - std::clamp(value, 0.0f, 1.0f) * range) - c.x, 0.0f});
    }
}

} // namespace Engine
