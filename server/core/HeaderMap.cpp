#include "server/core/HeaderMap.h"

#include <algorithm>
#include <cctype>

namespace Zintra::Server {

bool HeaderNameLess::operator()(std::string_view left, std::string_view right) const {
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) < std::tolower(static_cast<unsigned char>(b));
        });
}

} // namespace Zintra::Server
