/*
 * Throws damaged input at the cache's loader: random bytes, cut-off files and files with one
 * changed byte. LoadFails turns an exception into a result, and ExpectNew then checks that the
 * refused load left nothing behind in the cache. ValidFile supplies the intact file that the
 * truncation and mutation tests start from.
 */
#include "library/online/PlayFabCachePreferences.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences;
using Orvalis::Cloud::PlayfabIntegration::StatisticsAggregationMethod;
using Orvalis::Serialization::Bytes;

// The cache's own loader, as the preferences manager calls it for the bytes of "PFBPREF.txt".
bool LoadFails(const Bytes& fileBytes, PlayFabCachePreferences& into) {
    // Must match the encoding in ValidFile; otherwise damaged copies would be refused for the
    // wrong encoding and the tests would prove nothing about the damage.
    into.SetDefaultEncoding("QZVKRM", 3);
    try {
        into.LoadDataFromEncryptedBinaryData(fileBytes);
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

// A loader that filled some members before it threw would be caught here. The text names the
// input, so a failing round can be found again.
void ExpectNew(const PlayFabCachePreferences& cache, const std::string& what) {
    EXPECT_EQ(cache.DisplayName, std::nullopt) << what;
    EXPECT_EQ(cache.CurrentPlayerPlayFabId, "") << what;
    EXPECT_TRUE(cache.Leaderboards.empty()) << what;
    EXPECT_TRUE(cache.FriendList.empty()) << what;
    EXPECT_TRUE(cache.CachedStatisticDictionary.empty()) << what;
}

// Fills members of several kinds, so that cuts and changed bytes can fall into names, numbers and
// nested lists.
Bytes ValidFile() {
    PlayFabCachePreferences cache;
    cache.SetDefaultEncoding("QZVKRM", 3);
    cache.DisplayName = "Quibby";
    cache.CurrentPlayerPlayFabId = "ABCDEF0123456789";
    cache.UpdateCachedStatisticFromPlayFab("PI", 33, {{"PI", StatisticsAggregationMethod::Max}});
    auto* board = cache.GetLeaderboard("PI", true);
    board->GlobalEntries.resize(3);
    board->GlobalEntries[0].PlayFabId = "X";
    cache.FriendList.resize(2);
    cache.IsModified = true;
    return cache.GetEncryptedBinaryData();
}

TEST(PlayFabCacheLoaderFuzzTest, RandomBytesNeverLoad) {
    // The fixed seed repeats the same files from run to run with the same standard library. Length
    // 0 is among the possible sizes.
    std::mt19937 random{2718};
    for (int i = 0; i < 200; ++i) {
        Bytes bytes(std::uniform_int_distribution<size_t>(0, 400)(random));
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        PlayFabCachePreferences cache;
        EXPECT_TRUE(LoadFails(bytes, cache));
        ExpectNew(cache, "random file " + std::to_string(i));
    }
}

TEST(PlayFabCacheLoaderFuzzTest, EveryTruncationFailsCleanly) {
    Bytes valid = ValidFile();
    // Runs from the empty file to one byte short of the whole.
    for (size_t length = 0; length < valid.size(); ++length) {
        PlayFabCachePreferences cache;
        EXPECT_TRUE(
            LoadFails(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)), cache));
        ExpectNew(cache, "truncated to " + std::to_string(length));
    }
}

TEST(PlayFabCacheLoaderFuzzTest, AChangedByteLoadsWholeOrNotAtAll) {
    std::mt19937 random{1414};
    Bytes valid = ValidFile();
    for (int i = 0; i < 400; ++i) {
        Bytes bytes = valid;
        // XOR with 1 to 255 always changes the byte, for example 0x41 ^ 0x01 = 0x40; a 0 would
        // leave the file valid.
        bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] ^=
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(random));
        PlayFabCachePreferences cache;
        // A changed file is allowed to load; only a refused one has to leave the cache new.
        if (LoadFails(bytes, cache)) {
            ExpectNew(cache, "mutation " + std::to_string(i));
        }
    }
}

} // namespace
