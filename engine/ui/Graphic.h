#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroupsAbove.h"

namespace Engine {

// Something drawn in a UI element's rectangle (an Image or a Text). The drawn
// colour is the graphic's colour times the tint a Button sets on its target
// graphic, with the alpha of the canvas groups above it.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether touches stop at this graphic (see EventSystem).
    bool raycastTarget = true;

    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    void SetTint(Color tint) { this->tint = tint; }
    [[nodiscard]] Color Tint() const { return tint; }
    [[nodiscard]] Color DisplayColor() const;
    // The alpha of the canvas groups above.
    [[nodiscard]] float GroupAlpha() const { return groupsAbove.Alpha(Owner()); }
    // The rectangle in screen pixels (empty without a RectTransform).
    [[nodiscard]] Rect ScreenRect() const;

protected:
    void DescribeGraphicFields(FieldVisitor& fields);

private:
    Color tint = Color::White();
    mutable CanvasGroupsAbove groupsAbove;
};

} // namespace Engine
