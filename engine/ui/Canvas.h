#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace Engine {

// The root of a user interface drawn over the world, filling the screen. UI
// elements below it (each with a RectTransform) are laid out in canvas units,
// which the CanvasScaler on the same object maps to pixels (scale 1 without one).
//
// The canvas keeps its own object's transform at the screen centre with the
// scale factor as its scale, so an element's world position is its pivot in
// screen pixels. It is placed on Awake, every Update and every layout query,
// so code that reads world positions of UI before the first frame should add
// the CanvasScaler first (scene files do: Awake comes after the whole file).
// Canvases draw in sortingOrder, then hierarchy order.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] float ScaleFactor() const;
    // The whole screen, in pixels, origin bottom-left.
    [[nodiscard]] Rect ScreenRect() const;
    // Places the canvas object on the screen (see above); the layout calls it.
    void ApplyScreenTransform();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Engine
