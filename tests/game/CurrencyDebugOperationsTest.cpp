/*
 * Checks the debug deposit, withdrawal and emptying of the balance, both in the manager's memory
 * and in what was written to a temporary folder. The flag given to CurrencyDebugOperations decides
 * whether the calls act; with false they return false and leave no file. The tests that act read
 * their results back from disk as well.
 */
#include "game/CurrencyDebugOperations.h"

#include "library/persistence/PreferencesManager.h"

#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Persistence::PreferencesManager;
using Orvalis::Serialization::PersistentDataFolder;
using Zintra::CurrencyDebugOperations;

class CurrencyDebugOperationsTest : public ::testing::Test {
protected:
    // Loads through a second manager on the same folder, since the first would show its balance
    // even if nothing had been saved.
    std::int64_t SavedBalance() {
        PreferencesManager fresh(true, folder, TestSupport::PreferencesTestKeys());
        fresh.LoadPreferences();
        return fresh.gameCurrencyPreferences.Coins();
    }

    TestSupport::TempDirectory directory;
    PersistentDataFolder folder{directory.Path()};
    PreferencesManager manager{true, folder, TestSupport::PreferencesTestKeys()};
};

TEST_F(CurrencyDebugOperationsTest, OutsideDevelopmentBuildsNothingHappens) {
    CurrencyDebugOperations keys(manager, false);
    EXPECT_FALSE(keys.Deposit100());
    EXPECT_FALSE(keys.Withdraw100());
    EXPECT_FALSE(keys.EmptyBalance());
    EXPECT_EQ(manager.gameCurrencyPreferences.Coins(), 0);
    EXPECT_FALSE(folder.Exists("ABNK.DAT"));
}

TEST_F(CurrencyDebugOperationsTest, DepositAndWithdrawAHundredAndSaveAtOnce) {
    CurrencyDebugOperations keys(manager, true);
    // An ASSERT, because back() below needs at least one logged deposit.
    ASSERT_TRUE(keys.Deposit100());
    EXPECT_EQ(SavedBalance(), 100);
    const auto& deposit = manager.gameCurrencyPreferences.DepositTransactions().back();
    EXPECT_EQ(deposit.transactionId, "Deposit100");
    EXPECT_EQ(deposit.transactionString, "Deposit100");

    ASSERT_TRUE(keys.Withdraw100());
    EXPECT_EQ(SavedBalance(), 0);
    EXPECT_EQ(manager.gameCurrencyPreferences.WithdrawlTransactions().back().transactionId, "Withdraw100");
    EXPECT_FALSE(keys.Withdraw100()) << "the balance cannot go below 0";
}

TEST_F(CurrencyDebugOperationsTest, EmptyingClearsTheBalanceAndBothLogs) {
    CurrencyDebugOperations keys(manager, true);
    ASSERT_TRUE(keys.Deposit100());
    ASSERT_TRUE(keys.Deposit100());
    // Leaves a balance of 100 + 100 - 100 = 100 and entries in both logs, so the checks after
    // emptying cannot pass on values that were empty all along.
    ASSERT_TRUE(keys.Withdraw100());
    ASSERT_TRUE(keys.EmptyBalance());
    PreferencesManager fresh(true, folder, TestSupport::PreferencesTestKeys());
    fresh.LoadPreferences();
    EXPECT_EQ(fresh.gameCurrencyPreferences.Coins(), 0);
    EXPECT_TRUE(fresh.gameCurrencyPreferences.DepositTransactions().empty());
    EXPECT_TRUE(fresh.gameCurrencyPreferences.WithdrawlTransactions().empty());
}

} // namespace
