/*
 * Feeds damaged files to the loader of the coin record and checks that a failed load throws a
 * standard exception and leaves the record at its defaults. The inputs are random bytes, a valid
 * file cut at each shorter length, and a valid file with one byte changed. Each attempt uses a new
 * record, so nothing carries over from the one before.
 */
#include "library/persistence/GameCurrencyPreferences.h"

#include <gtest/gtest.h>

#include <exception>
#include <random>

namespace {

using Orvalis::Persistence::GameCurrencyPreferences;
using Orvalis::Persistence::TransactionType;
using Orvalis::Serialization::Bytes;

class LoaderFuzzTest : public ::testing::Test {
protected:
    // The record's own loader, as the manager calls it for a file's bytes.
    static bool LoadFails(const Bytes& fileBytes, GameCurrencyPreferences& into) {
        // Set before loading and equal to the values in ValidFile, or intact files would fail as
        // well.
        into.SetDefaultEncoding("QZVKRM", 3);
        try {
            into.LoadDataFromEncryptedBinaryData(fileBytes);
            return false;
        } catch (const std::exception&) {
            return true;
        }
    }
    static void ExpectDefaults(const GameCurrencyPreferences& bank, const std::string& what) {
        EXPECT_EQ(bank.Coins(), 0) << what;
        EXPECT_TRUE(bank.DepositTransactions().empty()) << what;
        EXPECT_TRUE(bank.WithdrawlTransactions().empty()) << what;
    }
    // Five deposits of 10 to 14 and one withdrawal of 3 leave a balance of 57, so both logs hold
    // entries and a partial load would show.
    Bytes ValidFile() {
        GameCurrencyPreferences bank;
        bank.SetDefaultEncoding("QZVKRM", 3);
        for (int i = 0; i < 5; ++i) {
            bank.DepositCoins(10 + i, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id", "Deposit");
        }
        (void)bank.WithdrawCoins(3, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "w", "Withdraw");
        return bank.GetEncryptedBinaryData();
    }

    // The fixed seed makes failures repeatable. The fixture is built anew for each test, so one
    // test's draws do not shift another's.
    std::mt19937 random{31415};
};

TEST_F(LoaderFuzzTest, RandomBytesNeverLoadAndLeaveTheDefaults) {
    for (int i = 0; i < 200; ++i) {
        // Length 0 is possible, so the empty file may be among the inputs.
        Bytes bytes(std::uniform_int_distribution<size_t>(0, 300)(random));
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        GameCurrencyPreferences bank;
        EXPECT_TRUE(LoadFails(bytes, bank));
        ExpectDefaults(bank, "random file " + std::to_string(i));
    }
}

TEST_F(LoaderFuzzTest, EveryTruncationOfAValidFileFailsCleanly) {
    Bytes valid = ValidFile();
    // Runs from the empty file to one byte short of the full length; the complete file is left out
    // because it would load.
    for (size_t length = 0; length < valid.size(); ++length) {
        GameCurrencyPreferences bank;
        EXPECT_TRUE(
            LoadFails(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)), bank));
        ExpectDefaults(bank, "truncated to " + std::to_string(length));
    }
}

// A changed byte may still give JSON of the right shape (a digit for a digit);
// whenever it does not, nothing of the file may be taken.
TEST_F(LoaderFuzzTest, AFileWithOneChangedByteLoadsWholeOrNotAtAll) {
    Bytes valid = ValidFile();
    for (int i = 0; i < 300; ++i) {
        Bytes bytes = valid;
        // XOR with a value from 1 to 255 is certain to change the byte; 0 is excluded because it
        // would leave the file valid.
        bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] ^=
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(random));
        GameCurrencyPreferences bank;
        if (LoadFails(bytes, bank)) {
            ExpectDefaults(bank, "mutation " + std::to_string(i));
        }
    }
}

} // namespace
