/*
 * Converts colours between hex text and four float channels. Parsing sits in one routine that
 * reports failure with an empty result, and the throwing form wraps it, so both accept exactly the
 * same text.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Clamping first keeps a channel below 0 or above 1 within two hex digits. A channel of 0.5 gives
// 127.5, which lround takes to 128, written as 80.
int ToByte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::optional<Color> Color::TryFromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1, so "#RRGGBB", whose loop ends after three pairs, comes out opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(std::string_view text) {
    if (auto color = TryFromHex(text)) {
        return *color;
    }
    throw std::invalid_argument("not a colour: \"" + std::string(text) +
                                "\" (expected #RRGGBB or #RRGGBBAA)");
}

std::string Color::ToHex() const {
    // Exactly '#', eight digits and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return text;
}

} // namespace Engine
