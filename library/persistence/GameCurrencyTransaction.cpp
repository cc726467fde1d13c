/*
 * Builds points log entries, either stamped from the local clock or with ticks the caller
 * supplies.
 */
#include "library/persistence/GameCurrencyTransaction.h"

#include "library/util/DateTimeTools.h"

namespace Orvalis::Persistence {

// Names inside the parentheses mean the parameters, so the moves empty the by-value copies.
GameCurrencyTransaction::GameCurrencyTransaction(std::int64_t amount, int transactionType,
                                                 std::string transactionId, std::string transactionString)
    : amount(amount), timeStampTicks(Utilities::DateTimeTools::NowLocalTicks()),
      transactionId(std::move(transactionId)), transactionString(std::move(transactionString)),
      transactionType(transactionType) {}

// The third argument tells the two overloads apart: a number here, a text above.
GameCurrencyTransaction::GameCurrencyTransaction(std::int64_t amount, std::int64_t timeStampTicks,
                                                 int transactionType, std::string transactionString)
    : amount(amount), timeStampTicks(timeStampTicks), transactionString(std::move(transactionString)),
      transactionType(transactionType) {}

} // namespace Orvalis::Persistence
