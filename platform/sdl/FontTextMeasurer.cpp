/*
 * Measures runs at one reference size, whose lines are 100 pixels apart, and scales the result to
 * the font size asked for. Measure adds up glyph widths where it can and otherwise builds a
 * TextLayout; WrappedHeight needs the line breaks, so it lays the text out.
 */
#include "platform/sdl/FontTextMeasurer.h"

#include "platform/sdl/EngineText.h"
#include "platform/sdl/GlyphLine.h"
#include "platform/sdl/TextLayout.h"

#include <algorithm>

namespace Engine::Sdl {

namespace {
constexpr float REFERENCE_LINE_PIXELS = 100.0f;
}

Vector2 FontTextMeasurer::Measure(const std::vector<TextRun>& runs, float fontSize) const {
    const int referenceSize = fonts->SizeForLineHeight(REFERENCE_LINE_PIXELS);
    // A plain line (the pi display, a clock) is measured from its glyphs' advances, without laying it out.
    int plainWidth = 0;
    bool plain = true;
    for (const TextRun& run : runs) {
        const auto width = GlyphLine::Width(fonts->Get(referenceSize, run.bold), run.text);
        // One run without a width rules out the short way for the whole text, and the sum is then
        // not used.
        plain = plain && width.has_value();
        plainWidth += width.value_or(0);
    }
    if (plain) {
        // A width of 250 at font size 20 gives 50 by 20; no width gives no height either.
        return plainWidth == 0
                   ? Vector2{0.0f, 0.0f}
                   : Vector2{static_cast<float>(plainWidth) * fontSize / REFERENCE_LINE_PIXELS, fontSize};
    }
    const DrawRuns drawRuns = ToDrawRuns(runs, Color::White(), Color::White());
    const TextLayout layout(*fonts, drawRuns, {referenceSize});
    if (layout.IsEmpty()) {
        return {0.0f, 0.0f};
    }
    // One line is fontSize high, whatever the font's own spacing.
    return {static_cast<float>(layout.Width()) * fontSize / REFERENCE_LINE_PIXELS,
            static_cast<float>(layout.Lines().size()) * fontSize};
}

float FontTextMeasurer::WrappedHeight(const std::vector<TextRun>& runs, float fontSize,
                                      float wrapWidth) const {
    // Without a width there is nothing to wrap to, and a font size of 0 would divide by zero
    // below.
    if (wrapWidth <= 0.0f || fontSize <= 0.0f) {
        return Measure(runs, fontSize).y;
    }
    const int referenceSize = fonts->SizeForLineHeight(REFERENCE_LINE_PIXELS);
    // The wrap width is scaled the other way: 300 at font size 40 becomes 750 reference pixels. It
    // is kept at 1 or more because 0 would turn wrapping off.
    const int referenceWrap = std::max(1, static_cast<int>(wrapWidth * REFERENCE_LINE_PIXELS / fontSize));
    const DrawRuns drawRuns = ToDrawRuns(runs, Color::White(), Color::White());
    const TextLayout layout(*fonts, drawRuns, {referenceSize, HorizontalAlignment::Center, referenceWrap});
    return layout.IsEmpty() ? 0.0f : static_cast<float>(layout.Lines().size()) * fontSize;
}

} // namespace Engine::Sdl
