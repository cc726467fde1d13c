/*
 * Measures a label by handing its parsed runs to the current TextMeasurer. Sizes come back in the
 * units of fontSize; only PixelFontSize applies the canvas's scale.
 */
#include "engine/ui/Text.h"

#include "engine/rendering/TextMeasurer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Text::DescribeFields(FieldVisitor& fields) {
    DescribeGraphicFields(fields);
    fields.Field("text", text);
    fields.Field("fontSize", fontSize);
    fields.Field("alignment", alignment, TEXT_ALIGNMENT_NAMES);
    fields.Field("bold", bold);
    fields.Field("wrap", wrap);
}

const std::vector<TextRun>& Text::Runs() const {
    return parsed.Runs(text, bold);
}

Vector2 Text::RenderedSize() const {
    return TextMeasurer::Current().Measure(Runs(), fontSize);
}

float Text::RenderedHeight() const {
    // The ratio of the two font sizes turns pixels into canvas units: with fontSize 36 and a scale
    // of 2 it is 72, so a rectangle 720 pixels wide wraps at 360.
    const float pixelFontSize = PixelFontSize();
    if (!wrap || pixelFontSize <= 0.0f) {
        return RenderedSize().y;
    }
    // The rectangle's width back in the units of fontSize.
    const float wrapWidth = ScreenRect().width * fontSize / pixelFontSize;
    return TextMeasurer::Current().WrappedHeight(Runs(), fontSize, wrapWidth);
}

float Text::PixelFontSize() const {
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    return fontSize * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
}

} // namespace Engine
