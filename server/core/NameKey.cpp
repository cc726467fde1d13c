/*
 * Builds a comparison key from a display name by walking its UTF-8 bytes. Each well-formed
 * sequence is decoded to a code point, lowered through the wide-character facet and encoded again;
 * a byte that starts no such sequence is copied alone. The walk therefore accepts broken input and
 * ends for every name.
 */
#include "server/core/NameKey.h"

#include <locale>

namespace Zintra::Server {

namespace {

const std::ctype<wchar_t>& WideCase() {
    // Built once, on the first call, and kept for the life of the process, as the returned facet
    // belongs to it. std::locale throws std::runtime_error when the system lacks this name.
    static const std::locale locale("C.UTF-8");
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

// Lowering can change a character's length, so the size is chosen anew from the code point. U+00E9
// takes two bytes: 0xC0 | 3 and 0x80 | 0x29, giving C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string NameKey(std::string_view displayName) {
    const auto& wide = WideCase();
    std::string key;
    key.reserve(displayName.size());
    std::size_t i = 0;
    while (i < displayName.size()) {
        const auto lead = static_cast<unsigned char>(displayName[i]);
        // The lead byte's top bits give the length; 0 marks a continuation byte or 0xF8 and above,
        // which cannot start a sequence.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        // Checked before the loop below, which would otherwise read past the end of a name cut off
        // inside a character.
        bool valid = length != 0 && i + length <= displayName.size();
        char32_t c = length == 1   ? lead
                     : length == 2 ? (lead & 0x1Fu)
                     : length == 3 ? (lead & 0x0Fu)
                                   : (lead & 0x07u);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(displayName[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            // Moves on by one byte only, so a good character right after a broken one is still
            // decoded and lowered.
            key += displayName[i];
            ++i;
            continue;
        }
        AppendUtf8(key, static_cast<char32_t>(wide.tolower(static_cast<wchar_t>(c))));
        i += length;
    }
    return key;
}

} // namespace Zintra::Server
