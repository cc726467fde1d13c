/*
 * Splits a listen address into host and port, and throws when the host is absent or the port is
 * not a whole number in range.
 */
#include "app/zintra-server/ListenAddress.h"

#include <charconv>
#include <stdexcept>

namespace Zintra::ServerApp {

ListenAddress ListenAddress::Parse(const std::string& text) {
    // The last colon is the separator, so "[::1]:8765" keeps the colons inside its IPv6 host.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw std::invalid_argument("--listen expects HOST:PORT, e.g. 127.0.0.1:8765, not \"" + text + "\"");
    }
    ListenAddress address;
    address.host = text.substr(0, colon);
    // The brackets only set the host apart from the port: "[::1]" becomes "::1".
    if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']') {
        address.host = address.host.substr(1, address.host.size() - 2);
    }
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    const auto parsed = std::from_chars(first, last, address.port);
    // from_chars reports 70000 as out of range for an unsigned short, and stops at the "x" of
    // "80x", which the comparison with last catches.
    if (parsed.ec != std::errc{} || parsed.ptr != last || first == last) {
        throw std::invalid_argument("--listen: the port must be a number from 0 to 65535, not \"" +
                                    text.substr(colon + 1) + "\"");
    }
    return address;
}

} // namespace Zintra::ServerApp
