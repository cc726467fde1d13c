#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A colour with straight (not premultiplied) alpha, every channel in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument for any other text.
    static Color FromHex(std::string_view text);
    // The same, with none for text that is not a colour (for loaders that report their own errors).
    static std::optional<Color> TryFromHex(std::string_view text);
    // "#RRGGBBAA", each channel rounded to the nearest of 256 steps.
    std::string ToHex() const;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine
