#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>

namespace Engine {

// One stretch of text drawn in a single style. A run without a colour takes
// the label's own colour, so a label recoloured later recolours those runs too.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

} // namespace Engine
