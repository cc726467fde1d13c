#pragma once

#include "server/core/HmacSha256.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zintra::Server {

// Session tickets signed with the title's secret key, so that any server process of the title checks
// one without a lookup: "<PlayFabId>-<expiry in ms, hex>-<HMAC-SHA256 of title, player and expiry, hex>".
// A ticket of another title, or signed with another key, fails the check like a forged one.
class SessionTickets {
public:
    SessionTickets(std::string titleId, std::string secretKey, std::int64_t lifetimeMilliseconds);

    [[nodiscard]] std::string Issue(std::string_view playFabId, std::int64_t nowMilliseconds) const;
    // The ticket's player, or nullopt when it is malformed, forged or expired.
    [[nodiscard]] std::optional<std::string> Verify(std::string_view ticket,
                                                    std::int64_t nowMilliseconds) const;

private:
    [[nodiscard]] std::string Signature(std::string_view playFabId, std::string_view expiry) const;

    std::string titleId_;
    HmacSha256 mac_;
    std::int64_t lifetimeMilliseconds_;
};

} // namespace Zintra::Server
