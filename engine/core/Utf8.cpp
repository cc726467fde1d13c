/*
 * Walks text one character at a time, with `CharacterLength` as the single judge of what is well
 * formed. `IsValid` stops at the first stray byte, while `EscapeStrayBytes` rewrites it and
 * carries on.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace Engine {

namespace {

std::uint8_t Byte(std::string_view text, size_t at) {
    // `char` may be signed, which would make bytes from 0x80 up negative and break the range
    // comparisons.
    return static_cast<std::uint8_t>(text[at]);
}

bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// `at` must be inside the text, as the lead byte is read unchecked.
size_t Utf8::CharacterLength(std::string_view text, size_t at) {
    const std::uint8_t lead = Byte(text, at);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    // The allowed range of the second byte rules out overlong forms, surrogates and code points
    // past U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0, as do continuation
    // bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end of a cut sequence.
    if (at + length > text.size()) {
        return 0;
    }
    const std::uint8_t second = Byte(text, at + 1);
    // For example, 0xED 0xA0 would begin the surrogate U+D800, and 0xF4 0x90 the code point
    // U+110000.
    if (second < low || second > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(Byte(text, at + i))) {
            return 0;
        }
    }
    return length;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Utf8::EscapeStrayBytes(std::string_view text) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterLength(text, at);
        if (length == 0) {
            const std::uint8_t stray = Byte(text, at);
            escaped += "\\x";
            escaped += DIGITS[stray >> 4];
            escaped += DIGITS[stray & 0x0F];
            // Skips only the bad byte, so the next one gets its own chance: 0xE2 followed by "("
            // becomes \xE2 and then a plain "(".
            ++at;
            continue;
        }
        escaped.append(text.substr(at, length));
        at += length;
    }
    return escaped;
}

} // namespace Engine
