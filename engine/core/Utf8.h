#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Checks of text that should be UTF-8 but comes from outside (a hand-edited file, typed bytes):
// a byte that does not belong to a well-formed character (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a code point past U+10FFFF) is a stray byte.
class Utf8 {
public:
    [[nodiscard]] static bool IsValid(std::string_view text);
    // The length of the well-formed character starting at text[at], or 0 when that byte is stray.
    [[nodiscard]] static size_t CharacterLength(std::string_view text, size_t at);
    // The text with each stray byte written as \xHH, so it can be shown and printed as it is.
    [[nodiscard]] static std::string EscapeStrayBytes(std::string_view text);
};

} // namespace Engine
