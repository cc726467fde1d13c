#include "platform/sdl/FontTextMeasurer.h"

#include "platform/sdl/EngineText.h"
#include "platform/sdl/TextLayout.h"

namespace Engine::Sdl {

Vector2 FontTextMeasurer::Measure(const std::vector<TextRun>& runs, float fontSize) const {
    constexpr float REFERENCE_LINE_PIXELS = 100.0f;
    const DrawRuns drawRuns = ToDrawRuns(runs, Color::White(), Color::White());
    const TextLayout layout(*fonts, drawRuns, {fonts->SizeForLineHeight(REFERENCE_LINE_PIXELS)});
    if (layout.IsEmpty()) {
        return {0.0f, 0.0f};
    }
    // One line is fontSize high, whatever the font's own spacing.
    return {static_cast<float>(layout.Width()) * fontSize / REFERENCE_LINE_PIXELS,
            static_cast<float>(layout.Lines().size()) * fontSize};
}

} // namespace Engine::Sdl
