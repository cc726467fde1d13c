/*
 * Orders header names by their lower-cased bytes, so "Content-Type" and "content-type" are one
 * key; unsigned comparison keeps the order independent of char's sign.
 */
#include "server/core/HeaderMap.h"

#include <algorithm>

namespace Zintra::Server {

bool HeaderNameLess::operator()(std::string_view left, std::string_view right) const {
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
            return static_cast<unsigned char>(AsciiLower(a)) < static_cast<unsigned char>(AsciiLower(b));
        });
}

} // namespace Zintra::Server
