/*
 * Checks that a session ticket yields its player until its lifetime ends, and that Verify answers
 * nullopt for tickets from another title or key and for altered or malformed ones. The time is an
 * argument in milliseconds, so expiry is tested without waiting.
 */
#include "server/core/SessionTickets.h"

#include <gtest/gtest.h>

using Zintra::Server::SessionTickets;

namespace {

constexpr std::int64_t NOW = 1'798'000'000'000;
constexpr std::int64_t DAY = 24LL * 60 * 60 * 1000;

} // namespace

TEST(SessionTicketsTest, AnIssuedTicketNamesItsPlayerUntilItExpires) {
    const SessionTickets tickets("T3ST", "key", DAY);
    const std::string ticket = tickets.Issue("0123456789ABCDEF", NOW);
    EXPECT_EQ(tickets.Verify(ticket, NOW), "0123456789ABCDEF");
    EXPECT_EQ(tickets.Verify(ticket, NOW + DAY - 1), "0123456789ABCDEF");
    // The end is exclusive: the last valid moment is one millisecond earlier.
    EXPECT_EQ(tickets.Verify(ticket, NOW + DAY), std::nullopt);
}

TEST(SessionTicketsTest, RefusesTicketsOfAnotherTitleAnotherKeyOrAlteredInAnyPart) {
    const SessionTickets tickets("T3ST", "key", DAY);
    const std::string ticket = tickets.Issue("0123456789ABCDEF", NOW);
    // The player id fills the first 16 characters; only its leading digit changes, from 0 to 1.
    const std::string otherPlayer = "1123456789ABCDEF" + ticket.substr(16);
    std::string longerLife = ticket;
    // Choosing between two digits makes sure the character really changes, whatever the issued
    // ticket held there.
    longerLife[17] = longerLife[17] == 'f' ? 'e' : 'f';
    std::string otherSignature = ticket;
    otherSignature.back() = otherSignature.back() == '0' ? '1' : '0';
    const struct {
        const char* what;
        std::string ticket;
    } cases[] = {
        {"another title", SessionTickets("OTHER", "key", DAY).Issue("0123456789ABCDEF", NOW)},
        {"another key", SessionTickets("T3ST", "other key", DAY).Issue("0123456789ABCDEF", NOW)},
        {"another player", otherPlayer},
        {"another expiry", longerLife},
        {"another signature", otherSignature},
        {"no signature", ticket.substr(0, ticket.rfind('-'))},
        {"empty", ""},
        {"not a ticket", "hello"},
        {"dashes only", "--"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tickets.Verify(c.ticket, NOW), std::nullopt) << c.what;
    }
}
