/*
 * Converts floats to text and back without losing a bit, and reads plain decimal doubles.
 * `Shortest` and `Parse` use `<charconv>` where the library has it for floats, and otherwise the
 * printf and strtof versions, which are compiled in either case. The parsers accept the whole text
 * or return nothing.
 */
#include "engine/core/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine::FloatText {

std::string ShortestByPrintf(float value) {
    // Nine significant digits always read back as the same float; stop at the first that does.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // 0.1f stops at one digit, while 16777216 needs eight. A NaN equals nothing, so it runs
        // through all nine and keeps the last text.
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

std::optional<float> ParseByStrtof(std::string_view text) {
    // strtof also takes what from_chars refuses: leading blanks, '+', hexadecimal.
    if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) {
        return std::nullopt;
    }
    // The view need not end in a null character, which strtof relies on to stop.
    const std::string copy(text);
    char* end = nullptr;
    // strtof sets `errno` on a range error but does not clear it, so an older value would look
    // like a failure.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // Stopping early means trailing text that is not part of the number; ERANGE rejects values
    // such as 1e50.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseFixed(std::string_view text) {
    const std::string_view number = text.starts_with('-') ? text.substr(1) : text;
    const bool onlyDigitsAndPoint = number.find_first_not_of("0123456789.") == std::string_view::npos;
    const size_t point = number.find('.');
    const bool onePointAtMost =
        point == std::string_view::npos || number.find('.', point + 1) == std::string_view::npos;
    // These checks leave nothing strtod could stop at, so its end pointer is not needed. A lone
    // "-" or "." fails for want of a digit, "1.2.3" for its second point.
    if (!onlyDigitsAndPoint || !onePointAtMost ||
        number.find_first_of("0123456789") == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

#if defined(__cpp_lib_to_chars)
std::string Shortest(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator, so the length comes from the returned pointer.
    return std::string(text, result.ptr);
}

std::optional<float> Parse(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
#else
std::string Shortest(float value) {
    return ShortestByPrintf(value);
}

std::optional<float> Parse(std::string_view text) {
    return ParseByStrtof(text);
}
#endif

} // namespace Engine::FloatText
