#pragma once

#include <array>
#include <string_view>

namespace Engine {

// Where a text's lines sit relative to its anchor: the label's position for world
// text, the rectangle for UI text. Lines are always centred vertically.
enum class TextAlignment { Left, Center, Right };

// The names scene files use, in the enumeration's order.
inline constexpr std::array<std::string_view, 3> TEXT_ALIGNMENT_NAMES{"Left", "Center", "Right"};

} // namespace Engine
