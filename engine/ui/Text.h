#pragma once

#include "engine/math/Vector2.h"
#include "engine/rendering/ParsedRichText.h"
#include "engine/rendering/TextAlignment.h"
#include "engine/rendering/TextRun.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace Engine {

// A UI text label in its element's rectangle, with rich-text markup (see
// RichText). fontSize is one line's height in canvas units. With wrap, lines
// break between words to fit the rectangle's width. Labels let touches through
// by default (raycastTarget false), so a label on a button never hides it.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    bool wrap = true;

    Text() { raycastTarget = false; }

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // Holds until the text changes or Runs is called again.
    [[nodiscard]] const std::vector<TextRun>& Runs() const;
    // The laid-out text's width and height in canvas units, unwrapped.
    [[nodiscard]] Vector2 RenderedSize() const;
    // The height the text takes as drawn: with wrap, broken to the rectangle's width.
    [[nodiscard]] float RenderedHeight() const;
    // One line's height in screen pixels.
    [[nodiscard]] float PixelFontSize() const;

private:
    mutable ParsedRichText parsed;
};

} // namespace Engine
