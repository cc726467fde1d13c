#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

class Canvas;

// The layout rectangle of a UI element, relative to its parent's rectangle (the
// nearest ancestor with a RectTransform, or the canvas). Anchors are fractions of
// the parent's rectangle; equal anchors pin the element to a point, different
// ones stretch it. sizeDelta is the size beyond the anchors' span, and
// anchoredPosition the pivot's offset from the anchor point, both in canvas units.
//
// anchoredPosition and the object's local position are one value seen two ways:
// the layout keeps the local position at the pivot (so world positions are
// screen pixels), and a local position moved by code moves anchoredPosition by
// the same amount. Rotation and the scale of elements below the canvas are not
// part of the layout.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    [[nodiscard]] Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 size) { sizeDelta = size; }

    // The rectangle in screen pixels, origin bottom-left.
    [[nodiscard]] Rect ScreenRect();
    // The rectangle in canvas units, relative to the pivot.
    [[nodiscard]] Rect LocalRect();
    [[nodiscard]] Vector2 Size() { return {LocalRect().width, LocalRect().height}; }
    // The canvas this element is laid out in, or null.
    [[nodiscard]] Canvas* GetCanvas() const;

private:
    struct ParentLayout {
        Rect screenRect;
        float scale = 1.0f;
        // The parent's pivot in pixels, when the parent object's transform is
        // laid out too (so local positions can follow the layout).
        std::optional<Vector2> transformOrigin;
    };

    ParentLayout Parent();
    void AbsorbTransformMove();

    Vector2 anchoredPosition{0.0f, 0.0f};
    // The local position the layout last wrote; a different one was set by code.
    std::optional<Vector2> writtenLocalPosition;
};

} // namespace Engine
