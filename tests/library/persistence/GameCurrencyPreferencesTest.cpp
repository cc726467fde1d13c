/*
 * Exercises the coin balance with its two transaction logs, mostly through deposits and
 * withdrawals on a fresh record. A transaction changes the balance, is appended to the log of its
 * kind and marks the record as modified; that log is then cut to its limit, while the balance
 * still counts the dropped entries. Other tests load or save JSON to check field order, missing
 * lists and values near the 64-bit limit.
 */
#include "library/persistence/GameCurrencyPreferences.h"

#include "tests/common/FakeTimeSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Orvalis::Persistence::GameCurrencyPreferences;
using Orvalis::Persistence::GameCurrencyTransaction;
using Orvalis::Persistence::TransactionType;

constexpr int REWARD = TransactionType::DEPOSIT_GAMEPLAY_REWARD;

// Id and text are built from the amount, so an entry can be told by its number: 6 is logged as
// "id6" and "Deposit 6".
void Deposit(GameCurrencyPreferences& bank, std::int64_t amount) {
    bank.DepositCoins(amount, REWARD, "id" + std::to_string(amount), "Deposit " + std::to_string(amount));
}

TEST(GameCurrencyPreferencesTest, WithdrawingTheWholeBalanceSucceedsAndMoreIsRefused) {
    GameCurrencyPreferences bank;
    Deposit(bank, 100);
    // Cleared after the deposit so that the checks below see just what the withdrawals do to the
    // flag.
    bank.IsModified = false;

    // One coin too many is refused as a whole: the balance, the log and the flag all stay as they
    // were.
    EXPECT_FALSE(bank.WithdrawCoins(101, REWARD, "w", "Withdraw101"));
    EXPECT_EQ(bank.Coins(), 100);
    EXPECT_TRUE(bank.WithdrawlTransactions().empty());
    EXPECT_FALSE(bank.IsModified);

    EXPECT_TRUE(bank.WithdrawCoins(100, REWARD, "w", "Withdraw100"));
    EXPECT_EQ(bank.Coins(), 0);
    ASSERT_EQ(bank.WithdrawlTransactions().size(), 1u);
    EXPECT_EQ(bank.WithdrawlTransactions()[0].amount, -100) << "a withdrawal is logged negated";
    EXPECT_EQ(bank.WithdrawlTransactions()[0].transactionString, "Withdraw100");
    EXPECT_TRUE(bank.IsModified);
}

TEST(GameCurrencyPreferencesTest, EachLogKeepsTheNewestTwentyOldestFirstAndTheBalanceCountsAll) {
    GameCurrencyPreferences bank;
    for (int i = 1; i <= 25; ++i) {
        Deposit(bank, i);
    }
    // The sum of 1 to 25 is 325, although the log has dropped deposits 1 to 5 and starts at 6.
    EXPECT_EQ(bank.Coins(), 25 * 26 / 2);
    ASSERT_EQ(bank.DepositTransactions().size(), 20u);
    EXPECT_EQ(bank.DepositTransactions().front().amount, 6);
    EXPECT_EQ(bank.DepositTransactions().back().amount, 25);
}

TEST(GameCurrencyPreferencesTest, TheTwoLogsAreTrimmedIndependently) {
    GameCurrencyPreferences bank;
    bank.SetMaximumTransactions(2);
    Deposit(bank, 100);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bank.WithdrawCoins(1, REWARD, "w", "w"));
    }
    // The deposit log now holds 100 and 5, just at its limit of two, although three withdrawals
    // came between them.
    Deposit(bank, 5);
    EXPECT_EQ(bank.DepositTransactions().size(), 2u);
    EXPECT_EQ(bank.WithdrawlTransactions().size(), 2u);
    for (int i = 0; i < 3; ++i) {
        Deposit(bank, 1);
    }
    EXPECT_EQ(bank.WithdrawlTransactions().size(), 2u) << "deposits never shorten the withdrawal log";
}

TEST(GameCurrencyPreferencesTest, ALoadedLogKeepsAllEntriesUntilTheNextDeposit) {
    std::string json = R"({"coins":30,"depositTransactions":[)";
    // Thirty entries stamped 0 to 29, ten more than the default limit. Loading does not trim.
    for (int i = 0; i < 30; ++i) {
        json += std::string(i ? "," : "") + R"({"amount":1,"timeStampTicks":)" + std::to_string(i) +
                R"(,"transactionId":"","transactionString":"","transactionType":1})";
    }
    json += "]}";
    GameCurrencyPreferences bank;
    bank.LoadDataFromJSON(json);
    EXPECT_EQ(bank.DepositTransactions().size(), 30u);
    EXPECT_TRUE(bank.WithdrawlTransactions().empty()) << "an absent list keeps its default";
    Deposit(bank, 1);
    ASSERT_EQ(bank.DepositTransactions().size(), 20u);
    // The new deposit makes 31 entries, so eleven go at once, stamps 0 to 10, and 11 becomes the
    // oldest.
    EXPECT_EQ(bank.DepositTransactions().front().timeStampTicks, 11);
    EXPECT_EQ(bank.Coins(), 31);
}

TEST(GameCurrencyPreferencesTest, ClearingEmptiesBalanceAndLogsAndMarksTheRecord) {
    GameCurrencyPreferences bank;
    Deposit(bank, 50);
    ASSERT_TRUE(bank.WithdrawCoins(20, REWARD, "w", "w"));
    bank.IsModified = false;
    bank.ClearCoins();
    EXPECT_EQ(bank.Coins(), 0);
    EXPECT_TRUE(bank.IsModified);
    // Reset again so that each of the two clearing calls has to set the flag by itself.
    bank.IsModified = false;
    bank.ClearAllTransactions();
    EXPECT_TRUE(bank.DepositTransactions().empty());
    EXPECT_TRUE(bank.WithdrawlTransactions().empty());
    EXPECT_TRUE(bank.IsModified);
}

TEST(GameCurrencyPreferencesTest, SavedJsonHasTheFieldsInOrder) {
    // The clock is handed to nobody: constructing it is what puts it in force, so it must exist
    // before the deposit. The stamp is time plus offset, 1000 + 500 = 1500.
    TestSupport::FakeTimeSource clock(1'000, 500);
    GameCurrencyPreferences bank;
    bank.DepositCoins(2, REWARD, "guid", "Deposit 2");
    EXPECT_EQ(bank.GetJSONSaveData(),
              R"({"coins":2,"depositTransactions":[{"amount":2,"timeStampTicks":1500,"transactionId":"guid",)"
              R"("transactionString":"Deposit 2","transactionType":1}],"withdrawlTransactions":[]})");
}

TEST(GameCurrencyPreferencesTest, TransactionsAreStampedWithLocalTicksUnlessGivenAStamp) {
    TestSupport::FakeTimeSource clock(2'000'000, -300);
    GameCurrencyTransaction stamped(5, REWARD, "id", "text");
    EXPECT_EQ(stamped.timeStampTicks, 2'000'000 - 300);
    // The 64-bit second argument selects the constructor that takes a stamp; it has no id
    // parameter, so the id stays empty.
    GameCurrencyTransaction given(5, std::int64_t{77}, REWARD, "text");
    EXPECT_EQ(given.timeStampTicks, 77);
    EXPECT_EQ(given.transactionId, "");
}

TEST(GameCurrencyPreferencesTest, TheBalanceSaturatesInsteadOfOverflowing) {
    constexpr auto MAX = std::numeric_limits<std::int64_t>::max();
    GameCurrencyPreferences bank;
    // The loaded balance is 7 below the maximum, so adding 100 would overflow; it stops at the
    // maximum instead.
    bank.LoadDataFromJSON(R"({"coins":9223372036854775800})");
    Deposit(bank, 100);
    EXPECT_EQ(bank.Coins(), MAX);
    // Withdrawing a negative amount adds to the balance, so this path needs the same upper limit
    // as a deposit.
    ASSERT_TRUE(bank.WithdrawCoins(-100, REWARD, "w", "w"));
    EXPECT_EQ(bank.Coins(), MAX);
}

} // namespace
