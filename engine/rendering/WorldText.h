#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Bounds2D.h"
#include "engine/rendering/ParsedRichText.h"
#include "engine/rendering/TextAlignment.h"
#include "engine/rendering/TextRun.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

// A text label placed in the world, with rich-text markup (see RichText).
// fontSize is the height of one line in world units; the object's scale applies
// on top. The anchor is the object's position: alignment Left puts the text's
// left edge there, Right its right edge, Center its middle; lines are centred
// vertically on it. Bounds are measured with the installed TextMeasurer on every
// call, so they always match the current text.
class WorldText : public Component {
public:
    std::string text;
    float fontSize = 1.0f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Left;
    bool bold = false;
    int sortingOrder = 0;

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // Holds until the text changes or Runs is called again.
    [[nodiscard]] const std::vector<TextRun>& Runs() const;
    // Width and height of the laid-out text in the label's own units.
    [[nodiscard]] Vector2 GetRenderedValues() const;
    // The laid-out text's box in the label's own coordinates (anchor at the origin).
    [[nodiscard]] Bounds2D TextBounds() const;

private:
    mutable ParsedRichText parsed;
};

} // namespace Engine
