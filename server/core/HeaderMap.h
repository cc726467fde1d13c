#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Zintra::Server {

// HTTP header names and media types are ASCII and compare without regard to case, whatever the locale.
[[nodiscard]] constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// HTTP header names compare without regard to case.
struct HeaderNameLess {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const;
};

using HeaderMap = std::map<std::string, std::string, HeaderNameLess>;

} // namespace Zintra::Server
