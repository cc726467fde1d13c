#pragma once

#include <string>
#include <string_view>

struct evp_mac_ctx_st;

namespace Zintra::Server {

// HMAC-SHA256 with one key, set up once: every session ticket is checked with the title's key, and
// keying a fresh context per message cost more than the message itself. Sign may be called from
// several threads at once.
class HmacSha256 {
public:
    explicit HmacSha256(std::string_view key);
    ~HmacSha256();
    HmacSha256(const HmacSha256&) = delete;
    HmacSha256& operator=(const HmacSha256&) = delete;

    // Upper-case hex of the message's MAC.
    [[nodiscard]] std::string Sign(std::string_view message) const;

private:
    // Keyed and never updated itself; each message works on a copy.
    evp_mac_ctx_st* keyed_ = nullptr;
};

} // namespace Zintra::Server
