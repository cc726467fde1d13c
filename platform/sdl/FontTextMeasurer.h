#pragma once

#include "engine/rendering/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"

#include <memory>

namespace Engine::Sdl {

// Measures text with the real fonts, so world labels trim and align by what is actually drawn.
// Widths are measured at a fixed pixel size and scaled, so the answer does not depend on the screen.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts(std::move(fonts)) {}

    Vector2 Measure(const std::vector<TextRun>& runs, float fontSize) const override;
    float WrappedHeight(const std::vector<TextRun>& runs, float fontSize, float wrapWidth) const override;

private:
    std::shared_ptr<FontLibrary> fonts;
};

} // namespace Engine::Sdl
