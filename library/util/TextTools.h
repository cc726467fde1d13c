#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace Orvalis::Utilities {

// Friend codes and player ids compare without regard to case; their letters are ASCII.
inline std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The text without the blanks around it, as a typed name or code is meant.
inline std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace Orvalis::Utilities
