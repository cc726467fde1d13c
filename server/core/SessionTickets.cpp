/*
 * Issues and checks tickets that carry their own expiry and signature, so nothing is stored per
 * ticket. Issue and Verify both get the signature from Signature, which must build the same
 * message for both. The object's state is set in the constructor and only read afterwards.
 */
#include "server/core/SessionTickets.h"

#include "server/core/Crypto.h"

#include <charconv>

namespace Zintra::Server {

SessionTickets::SessionTickets(std::string titleId, std::string secretKey, std::int64_t lifetimeMilliseconds)
    : titleId_(std::move(titleId)), mac_(secretKey), lifetimeMilliseconds_(lifetimeMilliseconds) {}

std::string SessionTickets::Issue(std::string_view playFabId, std::int64_t nowMilliseconds) const {
    // Ample for a 64-bit value in hex, at most 16 digits and a sign. to_chars adds no terminating
    // zero, hence the view made from its end pointer.
    char expiry[32];
    const auto end =
        std::to_chars(expiry, expiry + sizeof expiry, nowMilliseconds + lifetimeMilliseconds_, 16).ptr;
    const std::string_view expiryText(expiry, static_cast<std::size_t>(end - expiry));
    std::string ticket(playFabId);
    ticket += '-';
    ticket += expiryText;
    ticket += '-';
    ticket += Signature(playFabId, expiryText);
    return ticket;
}

std::optional<std::string> SessionTickets::Verify(std::string_view ticket,
                                                  std::int64_t nowMilliseconds) const {
    // The first two dashes part the fields, so a player id must not contain one.
    const auto first = ticket.find('-');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const auto second = ticket.find('-', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view playFabId = ticket.substr(0, first);
    const std::string_view expiry = ticket.substr(first + 1, second - first - 1);
    const std::string_view signature = ticket.substr(second + 1);
    // Signs the expiry text exactly as received, before it is parsed, so a changed digit fails
    // here.
    if (!Crypto::EqualInConstantTime(signature, Signature(playFabId, expiry))) {
        return std::nullopt;
    }
    std::int64_t expiresAt = 0;
    const auto parsed = std::from_chars(expiry.data(), expiry.data() + expiry.size(), expiresAt, 16);
    // The whole field must be hex digits, and a ticket is already expired at the very millisecond
    // it names.
    if (parsed.ec != std::errc{} || parsed.ptr != expiry.data() + expiry.size() ||
        nowMilliseconds >= expiresAt) {
        return std::nullopt;
    }
    return std::string(playFabId);
}

std::string SessionTickets::Signature(std::string_view playFabId, std::string_view expiry) const {
    // Line breaks keep the fields apart: without them "ab" + "c" and "a" + "bc" would sign alike.
    // Any change to this layout makes tickets already issued fail.
    std::string message = "ticket\n";
    message += titleId_;
    message += '\n';
    message += playFabId;
    message += '\n';
    message += expiry;
    return mac_.Sign(message);
}

} // namespace Zintra::Server
