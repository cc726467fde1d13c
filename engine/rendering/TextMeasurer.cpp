/*
 * Holds the one installed text measurer and the font-free fallback used when there is none.
 * Wrapped height is estimated from whatever Measure returns, so it follows the measurer in use.
 */
#include "engine/rendering/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

std::shared_ptr<const TextMeasurer>& Installed() {
    static std::shared_ptr<const TextMeasurer> installed;
    return installed;
}

// UTF-8 bytes after a character's first have the top bits 10; skipping them gives a two-byte
// letter one advance.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const FallbackTextMeasurer fallback;
    // The returned reference does not share ownership, so it should not be kept across an Install.
    const std::shared_ptr<const TextMeasurer>& installed = Installed();
    return installed ? *installed : fallback;
}

std::shared_ptr<const TextMeasurer> TextMeasurer::Install(std::shared_ptr<const TextMeasurer> measurer) {
    return std::exchange(Installed(), std::move(measurer));
}

float TextMeasurer::WrappedHeight(const std::vector<TextRun>& runs, float fontSize, float wrapWidth) const {
    const Vector2 unwrapped = Measure(runs, fontSize);
    if (wrapWidth <= 0.0f || unwrapped.x <= wrapWidth || fontSize <= 0.0f) {
        return unwrapped.y;
    }
    // The larger count wins, so explicit line breaks are not lost. Text 25 wide and 4 high at font
    // size 2, wrapped to 10, needs max(3, 2) lines and is 6 high.
    const float lines = std::max(std::ceil(unwrapped.x / wrapWidth), unwrapped.y / fontSize);
    return lines * fontSize;
}

Vector2 FallbackTextMeasurer::Measure(const std::vector<TextRun>& runs, float fontSize) const {
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    bool empty = true;
    for (const TextRun& run : runs) {
        const float advance = (run.bold ? BOLD_ADVANCE : ADVANCE) * fontSize;
        for (char c : run.text) {
            empty = false;
            if (c == '\n') {
                widest = std::max(widest, line);
                line = 0.0f;
                ++lines;
            } else if (!IsContinuationByte(c)) {
                line += advance;
            }
        }
    }
    // The last line has no '\n' to close it, so it is compared here.
    widest = std::max(widest, line);
    return empty ? Vector2{0.0f, 0.0f} : Vector2{widest, static_cast<float>(lines) * fontSize};
}

} // namespace Engine
