#pragma once

#include "library/persistence/SavedField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Orvalis::Persistence {

// One entry of the points log. timeStampTicks is plain local ticks (100 ns since
// 0001-01-01 00:00:00), not a binary timestamp.
struct GameCurrencyTransaction {
    std::int64_t amount = 0;
    std::int64_t timeStampTicks = 0;
    std::string transactionId;
    std::string transactionString;
    int transactionType = 0;

    GameCurrencyTransaction() = default;
    // Stamped with the current local time.
    GameCurrencyTransaction(std::int64_t amount, int transactionType, std::string transactionId,
                            std::string transactionString);
    // Takes the time stamp given; the identifier stays empty.
    GameCurrencyTransaction(std::int64_t amount, std::int64_t timeStampTicks, int transactionType,
                            std::string transactionString);

    static constexpr auto SavedFields() {
        using Self = GameCurrencyTransaction;
        using Serialization::Field;
        return std::tuple{Field("amount", &Self::amount), Field("timeStampTicks", &Self::timeStampTicks),
                          Field("transactionId", &Self::transactionId),
                          Field("transactionString", &Self::transactionString),
                          Field("transactionType", &Self::transactionType)};
    }

    bool operator==(const GameCurrencyTransaction&) const = default;
};

} // namespace Orvalis::Persistence
