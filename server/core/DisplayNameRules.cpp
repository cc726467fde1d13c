/*
 * Trims a display name, checks it and returns the form to store. Checked relies on CountCodePoints
 * to decode the UTF-8 once, giving both the length and whether a control character occurs. Length
 * is counted in code points, so 25 four-byte characters, 100 bytes, still fit.
 */
#include "server/core/DisplayNameRules.h"

#include "server/core/ApiError.h"

#include "library/util/WordsBlackList.h"

namespace Zintra::Server {

namespace {

constexpr const char* FIELD = "DisplayName";

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

} // namespace

std::string DisplayNameRules::Checked(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    // For " Bob " first is 1 and last is 3, which keeps 3 bytes. A name of spaces alone becomes
    // empty and fails the length check.
    const std::string_view trimmed =
        first == std::string_view::npos ? std::string_view{} : name.substr(first, last - first + 1);
    bool hasControl = false;
    const long count = CountCodePoints(trimmed, hasControl);
    // Must come before the casts below, which would turn -1 into a huge size.
    if (count < 0) {
        throw ApiError::InvalidParams(FIELD, "must be valid UTF-8");
    }
    if (hasControl) {
        throw ApiError::InvalidParams(FIELD, "must not contain control characters");
    }
    if (static_cast<std::size_t>(count) < MIN_CODE_POINTS ||
        static_cast<std::size_t>(count) > MAX_CODE_POINTS) {
        throw ApiError::InvalidParams(FIELD, "must be between 3 and 25 characters");
    }
    if (Orvalis::Utilities::WordsBlackList::IsBlackListed(trimmed)) {
        throw ApiError::ProfaneDisplayName();
    }
    return std::string(trimmed);
}

// Only ever sets the flag, so the caller must start it at false.
long DisplayNameRules::CountCodePoints(std::string_view text, bool& hasControlCharacter) {
    long count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return -1;
        }
        if (i + length > text.size()) {
            return -1;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return -1;
            }
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
            // 0xE9.
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Indexed by sequence length, the least code point that needs that many bytes. C0 80
        // decodes to 0, below 0x80, and is refused as overlong.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return -1;
        }
        hasControlCharacter = hasControlCharacter || IsControl(codePoint);
        ++count;
        i += length;
    }
    return count;
}

} // namespace Zintra::Server
