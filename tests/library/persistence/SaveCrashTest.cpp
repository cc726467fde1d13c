/*
 * Checks that a process killed in the middle of saving leaves each file either old or new, not
 * half written. A forked child saves without pause and sends one byte through a pipe after each
 * save; the parent waits for a few of them, kills the child and reads the files. The folder is
 * kept between rounds, so coins have to grow from one to the next.
 */
#include "library/persistence/PreferencesManager.h"

#include "tests/common/LogCapture.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"
#include "tests/library/persistence/TestRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

using Orvalis::Persistence::GameCurrencyPreferences;
using Orvalis::Persistence::PreferencesManager;
using Orvalis::Persistence::TransactionType;
using Orvalis::Serialization::JsonSerializer;
using Orvalis::Serialization::PersistentDataFolder;
using Codec = Orvalis::Serialization::AppDataSerializationXOREncrypt;

// Each save changes the size of both files a lot, so a torn write could not
// pass for a whole one.
void ChangeAndSaveForever(const PersistentDataFolder& folder, int reportFd) {
    // Loads what the last killed child left, so score and coins carry on from there.
    TestSupport::TestRecord record;
    PreferencesManager manager(true, folder, TestSupport::PreferencesTestKeys());
    manager.RegisterGamePreference("Prefs", record);
    manager.LoadPreferences();
    for (;;) {
        ++record.score;
        // An odd score gives 300 tags, an even one a single tag, each 300 to 306 characters long.
        record.tags.assign(record.score % 2 ? 300 : 1, std::string(300 + record.score % 7, 'x'));
        record.IsModified = true;
        manager.gameCurrencyPreferences.DepositCoins(
            1, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id",
            std::string(static_cast<size_t>(record.score % 40), 'd'));
        manager.SavePreferences();
        // Sent only after the save has returned, so the bytes the parent reads are a lower bound
        // on finished saves.
        if (::write(reportFd, "s", 1) != 1) {
            ::_exit(1);
        }
    }
}

TEST(SaveCrashTest, ASaveKilledAtAnyMomentLeavesEveryFileWhole) {
    TestSupport::TempDirectory directory;
    PersistentDataFolder folder(directory.Path());
    // The fixed seed repeats the drawn numbers, though the real kill moments still depend on
    // timing.
    std::mt19937 random(20261222);
    std::int64_t lastCoins = 0;

    for (int round = 0; round < 20; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            ChangeAndSaveForever(folder, report[1]);
        }
        ::close(report[1]);
        // Let it finish a random number of saves, then kill it at a random point of
        // the next one: somewhere within the time the last save took.
        int saves = std::uniform_int_distribution<int>(2, 6)(random);
        char byte;
        auto lastReport = Clock::now();
        Clock::duration saveTime{};
        for (int i = 0; i < saves; ++i) {
            // Blocks until a save is reported, and returns 0 if the child has died, since the
            // parent closed its own write end.
            ASSERT_EQ(::read(report[0], &byte, 1), 1);
            saveTime = Clock::now() - lastReport;
            lastReport = Clock::now();
        }
        // If the last save took 2 ms and 0.25 is drawn, the kill comes 0.5 ms after the last
        // report.
        auto killAt = lastReport + std::chrono::duration_cast<Clock::duration>(
                                       saveTime * std::uniform_real_distribution<double>(0, 1)(random));
        // Spins, because a sleep could overshoot so short a time.
        while (Clock::now() < killAt) {
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(report[0]);

        // Read directly first, before a manager gets the chance to set a damaged file aside.
        for (const char* file : {"TEST.DAT", "ABNK.DAT"}) {
            auto json = Orvalis::Serialization::Json::parse(
                Codec::DecodeBinaryAsString(*folder.ReadBytes(file), "QZVKRM", 3));
            EXPECT_TRUE(json.is_object() && json.size() == 3) << file << " in round " << round;
        }
        TestSupport::LogCapture log;
        TestSupport::TestRecord record;
        PreferencesManager manager(true, folder, TestSupport::PreferencesTestKeys());
        manager.RegisterGamePreference("Prefs", record);
        manager.LoadPreferences();
        EXPECT_TRUE(log.Lines().empty()) << "round " << round;
        EXPECT_EQ(record.tags.size(), record.score % 2 ? 300u : 1u) << "round " << round;
        // Not an equality: the child may finish saves that the parent did not count.
        EXPECT_GE(manager.gameCurrencyPreferences.Coins(), lastCoins + saves) << "round " << round;
        lastCoins = manager.gameCurrencyPreferences.Coins();
    }
}

} // namespace
