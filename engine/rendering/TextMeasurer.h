#pragma once

#include "engine/math/Vector2.h"
#include "engine/rendering/TextRun.h"

#include <memory>
#include <vector>

namespace Engine {

// Measures laid-out text: the width of its widest line and the height of all its
// lines, in the units of fontSize (one line is fontSize high). The platform
// installs one backed by real fonts; until then the fallback measurer answers,
// which keeps headless runs and tests deterministic without any font file.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Vector2 Measure(const std::vector<TextRun>& runs, float fontSize) const = 0;
    // The height of the text broken between words to fit wrapWidth (same units as fontSize). This
    // default guesses the breaks from the unwrapped width; a measurer with real fonts lays them out.
    virtual float WrappedHeight(const std::vector<TextRun>& runs, float fontSize, float wrapWidth) const;

    // The measurer in use; never null.
    static const TextMeasurer& Current();
    // Installs a measurer (null restores the fallback) and returns the previous one.
    static std::shared_ptr<const TextMeasurer> Install(std::shared_ptr<const TextMeasurer> measurer);
};

// Every character advances by a fixed share of the font size (a little more in
// bold); lines break at '\n'. Crude, but stable across machines.
class FallbackTextMeasurer : public TextMeasurer {
public:
    static constexpr float ADVANCE = 0.5f;
    static constexpr float BOLD_ADVANCE = 0.55f;

    Vector2 Measure(const std::vector<TextRun>& runs, float fontSize) const override;
};

} // namespace Engine
