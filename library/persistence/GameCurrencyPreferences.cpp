/*
 * Changes the coin balance and keeps bounded logs of the deposits and withdrawals. A deposit or an
 * accepted withdrawal updates the balance, appends a record, trims both logs and sets IsModified;
 * a refused withdrawal changes nothing. Sums stop at the 64-bit limits instead of wrapping round.
 */
#include "library/persistence/GameCurrencyPreferences.h"

#include <algorithm>
#include <limits>

namespace Orvalis::Persistence {

namespace {

using Limits = std::numeric_limits<std::int64_t>;

// Balances come from files a player can edit, so arithmetic must not overflow.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both values have the same sign, so the sign of b tells which limit
    // was passed: the maximum plus 5 stays the maximum.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? Limits::max() : Limits::min();
    }
    return sum;
}

std::int64_t SaturatingNegate(std::int64_t value) {
    // The minimum has no positive counterpart in 64 bits, so its negation stops one short, at the
    // maximum.
    return value == Limits::min() ? Limits::max() : -value;
}

void Trim(std::vector<GameCurrencyTransaction>& transactions, int maximum) {
    // A negative maximum counts as 0 and empties the list. New entries are appended, so the oldest
    // are at the front: 12 entries with a maximum of 10 lose the first 2.
    auto keep = static_cast<size_t>(std::max(0, maximum));
    if (transactions.size() > keep) {
        transactions.erase(transactions.begin(), transactions.end() - static_cast<std::ptrdiff_t>(keep));
    }
}

} // namespace

void GameCurrencyPreferences::DepositCoins(std::int64_t amount, int transactionType,
                                           std::string transactionId, std::string transactionString) {
    coins = SaturatingAdd(coins, amount);
    depositTransactions.emplace_back(amount, transactionType, std::move(transactionId),
                                     std::move(transactionString));
    TrimTransactions();
    IsModified = true;
}

bool GameCurrencyPreferences::WithdrawCoins(std::int64_t amount, int transactionType,
                                            std::string transactionId, std::string transactionString) {
    // Checked before anything changes. A balance of 50 refuses 51 but allows 50, which leaves 0.
    if (coins < amount) {
        return false;
    }
    // Withdrawals are logged as negative amounts, and the same value is added to the balance:
    // taking 30 from 50 logs -30 and leaves 20.
    std::int64_t logged = SaturatingNegate(amount);
    coins = SaturatingAdd(coins, logged);
    withdrawlTransactions.emplace_back(logged, transactionType, std::move(transactionId),
                                       std::move(transactionString));
    TrimTransactions();
    IsModified = true;
    return true;
}

void GameCurrencyPreferences::TrimTransactions() {
    Trim(depositTransactions, maximumTransactions);
    Trim(withdrawlTransactions, maximumTransactions);
}

void GameCurrencyPreferences::ClearAllTransactions() {
    depositTransactions.clear();
    withdrawlTransactions.clear();
    InvalidateCache();
    IsModified = true;
}

void GameCurrencyPreferences::ClearCoins() {
    coins = 0;
    InvalidateCache();
    IsModified = true;
}

} // namespace Orvalis::Persistence
