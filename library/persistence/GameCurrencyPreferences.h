#pragma once

#include "library/persistence/GameCurrencyTransaction.h"
#include "library/persistence/PreferencesRecord.h"
#include "library/persistence/TransactionType.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Orvalis::Persistence {

// The points balance and the most recent deposits and withdrawals, oldest first.
// Each log keeps at most maximumTransactions entries, trimmed on the next
// deposit or withdrawal (a loaded file keeps all of its entries until then).
// Nothing here saves: callers save right after a change.
class GameCurrencyPreferences : public PreferencesRecord<GameCurrencyPreferences> {
public:
    static constexpr int TRANSACTION_RETENTION_MAXIMUM = 20;
    static constexpr const char* FILENAME = "ABNK.DAT";

    std::int64_t Coins() const { return coins; }
    const std::vector<GameCurrencyTransaction>& DepositTransactions() const { return depositTransactions; }
    const std::vector<GameCurrencyTransaction>& WithdrawlTransactions() const {
        return withdrawlTransactions;
    }

    // The balance saturates at the limits of its type instead of wrapping.
    void DepositCoins(std::int64_t amount, int transactionType, std::string transactionId,
                      std::string transactionString);
    // Refused (false, nothing changed) when the balance is smaller than amount.
    [[nodiscard]] bool WithdrawCoins(std::int64_t amount, int transactionType, std::string transactionId,
                                     std::string transactionString);
    void TrimTransactions();
    void SetMaximumTransactions(int maxTransactions) { maximumTransactions = maxTransactions; }
    void ClearAllTransactions();
    void ClearCoins();

    std::string GetFileName() const override { return FILENAME; }

    static constexpr auto SavedFields() {
        using Self = GameCurrencyPreferences;
        using Serialization::Field;
        return std::tuple{Field("coins", &Self::coins),
                          Field("depositTransactions", &Self::depositTransactions),
                          Field("withdrawlTransactions", &Self::withdrawlTransactions)};
    }

private:
    std::int64_t coins = 0;
    std::vector<GameCurrencyTransaction> depositTransactions;
    std::vector<GameCurrencyTransaction> withdrawlTransactions;
    int maximumTransactions = TRANSACTION_RETENTION_MAXIMUM;
};

} // namespace Orvalis::Persistence
