#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Zintra::Server {

// HTTP header names compare without regard to case.
struct HeaderNameLess {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const;
};

using HeaderMap = std::map<std::string, std::string, HeaderNameLess>;

} // namespace Zintra::Server
