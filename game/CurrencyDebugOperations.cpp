/*
 * Changes the stored coin balance by a fixed amount or clears it, and saves right after a change.
 * The developmentBuild flag given at construction is tested first in each operation, so without it
 * the preferences are not touched.
 */
#include "game/CurrencyDebugOperations.h"

#include "library/persistence/PreferencesManager.h"

namespace Zintra {

using Orvalis::Persistence::TransactionType;

CurrencyDebugOperations::CurrencyDebugOperations(Orvalis::Persistence::PreferencesManager& preferences,
                                                 bool developmentBuild)
    : preferences(preferences), developmentBuild(developmentBuild) {}

bool CurrencyDebugOperations::Deposit100() {
    if (!developmentBuild) {
        return false;
    }
    preferences.gameCurrencyPreferences.DepositCoins(AMOUNT, TransactionType::DEPOSIT_GAMEPLAY_REWARD,
                                                     DEPOSIT_ID, DEPOSIT_ID);
    preferences.SavePreferences();
    return true;
}

bool CurrencyDebugOperations::Withdraw100() {
    // The flag is tested before the withdrawal, so no coins are taken outside a development build.
    // A refused withdrawal returns false without a save.
    if (!developmentBuild ||
        !preferences.gameCurrencyPreferences.WithdrawCoins(AMOUNT, TransactionType::DEPOSIT_GAMEPLAY_REWARD,
                                                           WITHDRAW_ID, WITHDRAW_ID)) {
        return false;
    }
    preferences.SavePreferences();
    return true;
}

bool CurrencyDebugOperations::EmptyBalance() {
    if (!developmentBuild) {
        return false;
    }
    preferences.gameCurrencyPreferences.ClearCoins();
    // The log is cleared before the one save, so balance and log are stored together.
    preferences.gameCurrencyPreferences.ClearAllTransactions();
    preferences.SavePreferences();
    return true;
}

} // namespace Zintra
