#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

class RectTransform;

// A scroll area: dragging moves `content` inside `viewport` (this object's
// rectangle when not set) along the enabled axes. The content is kept covering
// the viewport; content smaller than the viewport sits at its top and left.
// Normalized positions run from 0 (bottom / left edge showing) to 1 (top /
// right edge showing); without room to scroll they read 0 and setting them
// does nothing.
class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;

    void DescribeFields(FieldVisitor& fields) override;

    // The EventSystem's feed, in screen pixels.
    void OnBeginDrag(Vector2 screenPosition);
    void OnDrag(Vector2 screenPosition);
    void OnEndDrag();
    [[nodiscard]] bool IsDragging() const { return lastDragPosition.has_value(); }

    [[nodiscard]] float VerticalNormalizedPosition() { return NormalizedPosition(Axis::Vertical); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(Axis::Vertical, value); }
    [[nodiscard]] float HorizontalNormalizedPosition() { return NormalizedPosition(Axis::Horizontal); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(Axis::Horizontal, value); }

    // Moves the content back inside its limits.
    void Clamp();

protected:
    void Update() override;

private:
    enum class Axis { Horizontal, Vertical };
    // Along one axis, in pixels: the low edges and how far the content can move.
    struct Extent {
        float contentLow;
        float viewportLow;
        float range;
    };

    std::optional<Extent> Measure(Axis axis);
    float NormalizedPosition(Axis axis);
    void SetNormalizedPosition(Axis axis, float value);
    RectTransform* Viewport();
    // Moves the content by a distance in screen pixels.
    void MoveContent(Vector2 pixels);

    std::optional<Vector2> lastDragPosition;
};

} // namespace Engine
