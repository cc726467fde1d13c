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

} // namespace Orvalis::Utilities
