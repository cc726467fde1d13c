/*
 * Checks how ZintraPlayerPreferences ranks, limits, saves and restores race records and the
 * player's other fields. Records are added one by one or loaded from JSON, and both ways must end
 * in the same kind of list: one per race length, best first and cut to a fixed number. The file
 * tests send the object through a PreferencesManager and a temporary folder, where it has to be
 * registered before loading and marked as modified when fields are set directly. The last test
 * feeds damaged encrypted data and expects an exception and untouched defaults.
 */
#include "game/ZintraPlayerPreferences.h"

#include "library/persistence/PreferencesManager.h"

#include "tests/common/LogCapture.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <random>

namespace {

using Orvalis::Persistence::PreferencesManager;
using Orvalis::Serialization::Bytes;
using Orvalis::Serialization::Json;
using Orvalis::Serialization::PersistentDataFolder;
using Zintra::RaceDetails;
using Zintra::ZintraPlayerPreferences;

// The key under which streak records share the lists with real race lengths. Its value is -1, as
// the log text for a dropped streak record shows, so it cannot collide with a distance.
constexpr int STREAK = ZintraPlayerPreferences::piStreakRaceLengthKey;

std::vector<float> Times(const std::vector<RaceDetails>& list) {
    std::vector<float> times;
    for (const auto& details : list) {
        times.push_back(details.raceTime);
    }
    return times;
}

TEST(ZintraPlayerPreferencesTest, ANewTimeGoesAfterEqualOnesAndPushesTheWorstOut) {
    ZintraPlayerPreferences prefs;
    // Fills the list to its limit of ten with the times 30 to 39, each stamped with date 1.
    for (int i = 0; i < 10; ++i) {
        prefs.AddRaceRecordToDictionary(RaceDetails(25, 30.0f + static_cast<float>(i), 25, 1));
    }
    prefs.IsModified = false;

    // The new 35.0 carries date 2 to tell it from the old one. It lands at index 6, behind its
    // equal at index 5, and the 39 drops off the end.
    prefs.AddRaceRecordToDictionary(RaceDetails(25, 35.0f, 25, 2));
    const auto* list = prefs.GetRaceDetails(25);
    ASSERT_TRUE(list);
    EXPECT_EQ(Times(*list), (std::vector<float>{30, 31, 32, 33, 34, 35, 35, 36, 37, 38}));
    EXPECT_EQ((*list)[5].raceDateTime, 1) << "the older 35.0 stays ahead";
    EXPECT_EQ((*list)[6].raceDateTime, 2);
    EXPECT_TRUE(prefs.IsModified);

    prefs.IsModified = false;
    // 40.0 is slower than the worst time kept, 38.0, so the full list turns it away and IsModified
    // must stay down.
    prefs.AddRaceRecordToDictionary(RaceDetails(25, 40.0f, 25, 3));
    EXPECT_EQ(list->size(), 10u);
    EXPECT_EQ(list->back().raceTime, 38.0f);
    EXPECT_FALSE(prefs.IsModified) << "a record that is not kept changes nothing";
}

TEST(ZintraPlayerPreferencesTest, AStreakEqualToTheBestDoesNotBecomeTheBest) {
    ZintraPlayerPreferences prefs;
    // Streak lists rank by longestPiStreak, highest first, and not by time. The third record ties
    // at 40 with a faster time, 9.0 against 10.0, yet goes second: time does not break the tie.
    prefs.AddRaceRecordToDictionary(RaceDetails(STREAK, 10.0f, 40, 1));
    prefs.AddRaceRecordToDictionary(RaceDetails(STREAK, 5.0f, 12, 2));
    prefs.AddRaceRecordToDictionary(RaceDetails(STREAK, 9.0f, 40, 3));

    EXPECT_EQ(prefs.GetRecordPiStreak(), 40);
    EXPECT_EQ(prefs.GetRecordRaceDetails(STREAK)->raceDateTime, 1);
    EXPECT_EQ((*prefs.GetRaceDetails(STREAK))[1].raceDateTime, 3);
    // Beating a record is strict: 40 equals the best and fails, 41 passes.
    EXPECT_FALSE(prefs.IsRecordPiStreak(40));
    EXPECT_TRUE(prefs.IsRecordPiStreak(41));
}

TEST(ZintraPlayerPreferencesTest, LengthsWithoutRecordsHaveNoRecord) {
    ZintraPlayerPreferences prefs;
    prefs.AddRaceRecordToDictionary(RaceDetails(100, 50.0f, 100, 1));
    // -1 marks a missing record time and 0 a missing streak. Callers cannot compare with the -1
    // directly, since no real time is below it; IsRecordTime treats any time as a record when
    // there is none.
    EXPECT_EQ(prefs.GetRecordRaceTime(25), -1.0f);
    EXPECT_EQ(prefs.GetRecordPiStreak(), 0);
    EXPECT_TRUE(prefs.IsRecordTime(25, 1e9f));
    EXPECT_TRUE(prefs.IsRecordPiStreak(0)) << "no streak record yet";
    EXPECT_EQ(prefs.GetRaceDetails(25), nullptr);
    EXPECT_FALSE(prefs.GetRecordRaceDetails(25));

    EXPECT_EQ(prefs.GetRecordRaceTime(100), 50.0f);
    // Only a strictly lower time is a record, so equalling 50.0 is not enough.
    EXPECT_TRUE(prefs.IsRecordTime(100, 49.99f));
    EXPECT_FALSE(prefs.IsRecordTime(100, 50.0f));
}

TEST(ZintraPlayerPreferencesTest, TheNumberOfRecordsKeptComesFromAPositiveArgument) {
    // A positive argument sets the limit, while 0 and -2 fall back to ten.
    for (auto [argument, kept] : {std::pair{3, 3u}, std::pair{0, 10u}, std::pair{-2, 10u}}) {
        ZintraPlayerPreferences prefs(argument);
        for (int i = 0; i < 12; ++i) {
            // Times fall from 100 to 89, so each new record is the fastest so far. The last one
            // must enter a full list at the front, which leaves 89 as the record whatever the
            // limit.
            prefs.AddRaceRecordToDictionary(RaceDetails(200, 100.0f - static_cast<float>(i), 200, 0));
        }
        EXPECT_EQ(prefs.GetRaceDetails(200)->size(), kept) << argument;
        EXPECT_EQ(prefs.GetRecordRaceTime(200), 89.0f) << argument;
    }
}

TEST(ZintraPlayerPreferencesTest, AnOverlongUnsortedSavedListLoadsAsTheBestTen) {
    Json records = Json::array();
    // Twelve times in no order, two over the limit. Cutting before sorting would lose good times
    // such as 34 and 39 at the end; sorting first drops the two worst, 45 and 50.
    for (float time : {45.f, 31.f, 40.f, 33.f, 50.f, 30.f, 38.f, 36.f, 42.f, 35.f, 34.f, 39.f}) {
        records.push_back(
            {{"raceLength", 400}, {"raceTime", time}, {"longestPiStreak", 400}, {"raceDateTime", 0}});
    }
    ZintraPlayerPreferences prefs;
    prefs.LoadDataFromJSON(Json{{"raceRecords", records}}.dump());
    EXPECT_EQ(Times(*prefs.GetRaceDetails(400)),
              (std::vector<float>{30, 31, 33, 34, 35, 36, 38, 39, 40, 42}));
}

TEST(ZintraPlayerPreferencesTest, AHandEditedRecordWithANegativeTimeOrStreakIsDroppedOnLoad) {
    // Each bad entry is paired with a good one of the same length, to show that one bad record
    // does not cost the rest of its list.
    const Json records = Json::array({
        {{"raceLength", 25}, {"raceTime", -5.0}, {"longestPiStreak", 25}, {"raceDateTime", 0}},
        {{"raceLength", 25}, {"raceTime", 7.5}, {"longestPiStreak", 25}, {"raceDateTime", 0}},
        {{"raceLength", STREAK}, {"raceTime", 3.0}, {"longestPiStreak", -40}, {"raceDateTime", 0}},
        {{"raceLength", STREAK}, {"raceTime", 3.0}, {"longestPiStreak", 12}, {"raceDateTime", 0}},
    });
    TestSupport::LogCapture log;
    ZintraPlayerPreferences prefs;
    prefs.LoadDataFromJSON(Json{{"raceRecords", records}}.dump());
    EXPECT_EQ(Times(*prefs.GetRaceDetails(25)), (std::vector<float>{7.5f}));
    // If the -5.0 had been kept it would rank ahead of 7.5, and no real time could beat it.
    EXPECT_TRUE(prefs.IsRecordTime(25, 7.0f));
    EXPECT_EQ(prefs.GetRaceDetails(STREAK)->size(), 1u);
    EXPECT_EQ(prefs.GetRecordPiStreak(), 12);
    for (const char* length : {"25", "-1"}) {
        EXPECT_TRUE(
            log.Contains(std::string("ZintraPlayerPreferences: dropped a saved race record of length ") +
                         length + " with a negative time or streak."));
    }
}

TEST(ZintraPlayerPreferencesTest, SavedJsonHasEveryFieldInDeclarationOrder) {
    ZintraPlayerPreferences prefs;
    std::vector<std::string> keys;
    // The parsed document gets a name because items() only refers to it; a temporary could be gone
    // before the loop reads it.
    Json saved = Json::parse(prefs.GetJSONSaveData());
    for (const auto& item : saved.items()) {
        keys.push_back(item.key());
    }
    // This order is not alphabetical, so it also needs a Json type that keeps keys as they were
    // inserted.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "raceRecords", "NumTrainingSessions", "ZintraName", "IsNotFirstGameLaunch",
                        "launchCount", "launchedCountSinceRatingRequest", "lastUpdateNotificationDate",
                        "lastVersionNotification", "lastVersionExecuted", "lastPlayFabUpdateDate",
                        "friendsAddedRewarded", "AddedFriendList", "userProvidedRating", "cloudSettings"}));
    EXPECT_EQ(saved["cloudSettings"].dump(), R"({"l":0,"h":2.0})");
}

TEST(ZintraPlayerPreferencesTest, IncompleteStoredCloudSettingsGetTheirDefaults) {
    struct Case {
        const char* json;
        int l;
        float h;
    };
    // A cloudSettings object that lacks a value loads as 1 and 2.0 even when it stores 0 for l. A
    // complete one keeps its 0 and 5.5, and a file without the object keeps the 0 and 2.0 of a new
    // instance.
    for (const Case& c :
         {Case{R"({"cloudSettings":{"l":0}})", 1, 2.0f}, Case{R"({"cloudSettings":{}})", 1, 2.0f},
          Case{R"({"cloudSettings":{"l":0,"h":5.5}})", 0, 5.5f},
          Case{R"({"ZintraName":"Old file"})", 0, 2.0f}}) {
        ZintraPlayerPreferences prefs;
        prefs.LoadDataFromJSON(c.json);
        EXPECT_EQ(prefs.cloudSettings.l, c.l) << c.json;
        EXPECT_EQ(prefs.cloudSettings.h, c.h) << c.json;
    }
}

// A count loaded at its limit stays there instead of wrapping to the most negative count.
TEST(ZintraPlayerPreferencesTest, TheTrainingCountStopsAtItsLimit) {
    ZintraPlayerPreferences prefs;
    // 2147483647 is INT32_MAX, where a plain increment would be signed overflow, which C++ leaves
    // undefined.
    prefs.LoadDataFromJSON(R"({"NumTrainingSessions":2147483647})");
    prefs.IncreaseTrainingSessionCount();
    EXPECT_EQ(prefs.NumTrainingSessions, INT32_MAX);
}

TEST(ZintraPlayerPreferencesTest, CountersAndResetMarkTheRecord) {
    ZintraPlayerPreferences prefs;
    prefs.IncreaseTrainingSessionCount();
    prefs.IncreaseTrainingSessionCount();
    EXPECT_EQ(prefs.NumTrainingSessions, 2);
    EXPECT_TRUE(prefs.IsModified);

    prefs.AddRaceRecordToDictionary(RaceDetails(25, 30.0f, 25, 0));
    prefs.IsNotFirstGameLaunch = true;
    prefs.ZintraName = "Zed";
    // Lowered so that the later check sees the flag raised by ClearAllRaceRecords itself.
    prefs.IsModified = false;
    // Clears more than the records: the training count and the first-launch flag go back to their
    // defaults, while the name stays.
    prefs.ClearAllRaceRecords();
    EXPECT_EQ(prefs.GetRaceDetails(25), nullptr);
    EXPECT_FALSE(prefs.IsNotFirstGameLaunch);
    EXPECT_EQ(prefs.NumTrainingSessions, 0);
    EXPECT_EQ(prefs.ZintraName, "Zed");
    EXPECT_TRUE(prefs.IsModified);
    EXPECT_EQ(Json::parse(prefs.GetJSONSaveData())["raceRecords"].size(), 0u);
}

class ZintraPlayerPreferencesFileTest : public ::testing::Test {
protected:
    // Acts out one start of the game: register, load, count the launch, save. The manager fills
    // prefs by reference, so prefs has to outlive it, and a caller that needs no further save may
    // drop the returned manager.
    std::unique_ptr<PreferencesManager> StartGame(ZintraPlayerPreferences& prefs) {
        auto manager = std::make_unique<PreferencesManager>(true, folder, TestSupport::PreferencesTestKeys());
        manager->RegisterGamePreference("ZintraPreferences", prefs);
        manager->LoadPreferences();
        ++prefs.launchCount;
        ++prefs.launchedCountSinceRatingRequest;
        // The counters are raised directly, which does not mark the record, so the flag is set
        // here before saving.
        prefs.IsModified = true;
        manager->SavePreferences();
        return manager;
    }

    TestSupport::TempDirectory directory;
    // Built from directory, so it has to be declared after it.
    PersistentDataFolder folder{directory.Path()};
};

TEST_F(ZintraPlayerPreferencesFileTest, AFirstStartWritesOnlyThePlayerPreferences) {
    ZintraPlayerPreferences prefs;
    StartGame(prefs);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"ZintraPrefs.txt"});
}

TEST_F(ZintraPlayerPreferencesFileTest, EveryFieldAndRecordSurvivesASaveAndALoad) {
    {
        ZintraPlayerPreferences prefs;
        auto manager = StartGame(prefs);
        // The times are exact in binary floating point, so they can be compared with plain
        // equality after the load.
        prefs.AddRaceRecordToDictionary(RaceDetails(100, 61.5f, 100, 11));
        prefs.AddRaceRecordToDictionary(RaceDetails(STREAK, 61.5f, 100, 11));
        prefs.AddRaceRecordToDictionary(RaceDetails(100, 58.25f, 37, 12));
        prefs.AddRaceRecordToDictionary(RaceDetails(STREAK, 20.0f, 37, 12));
        prefs.AddRaceRecordToDictionary(RaceDetails(25, 9.75f, 25, 13));
        prefs.ZintraName = "Quïb π";
        prefs.lastVersionExecuted = "1.23";
        // Has the highest and the lowest bit set, so it comes back unchanged only if all 64 bits
        // and the sign survive; a trip through a double would lose the last bit.
        prefs.lastPlayFabUpdateDate = static_cast<std::int64_t>(0x8000'0000'0000'0001ULL);
        prefs.AddedFriendList = {"AB12CD", "EF34GH"};
        prefs.friendsAddedRewarded = 2;
        prefs.userProvidedRating = true;
        prefs.cloudSettings.UseNamesForLeaderboard(true);
        prefs.IsModified = true;
        manager->SavePreferences();
    }
    ZintraPlayerPreferences loaded;
    // Capturing begins after the first run, so an empty log speaks for the second start alone.
    TestSupport::LogCapture log;
    StartGame(loaded);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(Times(*loaded.GetRaceDetails(100)), (std::vector<float>{58.25f, 61.5f}));
    EXPECT_EQ(loaded.GetRaceDetails(STREAK)->front().longestPiStreak, 100);
    EXPECT_EQ(loaded.GetRaceDetails(STREAK)->back().longestPiStreak, 37);
    EXPECT_EQ(loaded.GetRecordRaceTime(25), 9.75f);
    // One launch from each StartGame call.
    EXPECT_EQ(loaded.launchCount, 2);
    EXPECT_EQ(loaded.launchedCountSinceRatingRequest, 2);
    EXPECT_EQ(loaded.ZintraName, "Quïb π");
    EXPECT_EQ(loaded.lastVersionExecuted, "1.23");
    EXPECT_EQ(loaded.lastPlayFabUpdateDate, static_cast<std::int64_t>(0x8000'0000'0000'0001ULL));
    EXPECT_EQ(loaded.AddedFriendList, (std::vector<std::string>{"AB12CD", "EF34GH"}));
    EXPECT_EQ(loaded.friendsAddedRewarded, 2);
    EXPECT_TRUE(loaded.userProvidedRating);
    EXPECT_TRUE(loaded.cloudSettings.UseNamesForLeaderboard());
    EXPECT_FALSE(loaded.IsModified) << "the start-up save cleared it";

    // The flat saved list keeps the lengths in the order they first appeared.
    std::vector<int> lengths;
    Json saved = Json::parse(loaded.GetJSONSaveData());
    for (const auto& details : saved["raceRecords"]) {
        lengths.push_back(details["raceLength"]);
    }
    // Neither numeric order nor the order of the AddRaceRecordToDictionary calls: 100 came first,
    // then the streak key, then 25, and the records of one length stay together.
    EXPECT_EQ(lengths, (std::vector<int>{100, 100, STREAK, STREAK, 25}));
}

// Samples the fields that a partly applied load would change, among them the records and the
// friend list that the source object fills.
bool IsDefault(const ZintraPlayerPreferences& prefs) {
    return prefs.raceRecords.empty() && prefs.GetRaceDetails(STREAK) == nullptr &&
           prefs.ZintraName == "Quib" && prefs.launchCount == 0 && prefs.AddedFriendList.empty() &&
           prefs.cloudSettings == Zintra::Cloud::ZintraCloudSettings{};
}

TEST(ZintraPlayerPreferencesFuzzTest, RandomAndTruncatedFilesNeverLoadAndLeaveTheDefaults) {
    ZintraPlayerPreferences source;
    source.SetDefaultEncoding("QZVKRM", 3);
    source.AddRaceRecordToDictionary(RaceDetails(25, 30.5f, 25, 7));
    source.AddRaceRecordToDictionary(RaceDetails(STREAK, 30.5f, 25, 7));
    source.AddedFriendList = {"AB12CD"};
    Bytes valid = source.GetEncryptedBinaryData();

    // A fixed seed makes the random inputs repeat from run to run, so a failing one can be found
    // again.
    std::mt19937 random(271828);
    std::vector<Bytes> inputs;
    // Takes every proper prefix, from no bytes to one short of the whole. The complete data is
    // left out because it would load.
    for (size_t length = 0; length < valid.size(); ++length) {
        inputs.emplace_back(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    }
    for (int i = 0; i < 200; ++i) {
        Bytes bytes(std::uniform_int_distribution<size_t>(0, 400)(random));
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        inputs.push_back(bytes);
    }
    for (const Bytes& bytes : inputs) {
        ZintraPlayerPreferences prefs;
        // The same encoding as the source, so a truncated input is refused for being cut short and
        // not for a mismatched key.
        prefs.SetDefaultEncoding("QZVKRM", 3);
        EXPECT_ANY_THROW(prefs.LoadDataFromEncryptedBinaryData(bytes)) << bytes.size() << " bytes";
        // The exception alone is not enough: nothing read before the failure may have been stored
        // in the object.
        EXPECT_TRUE(IsDefault(prefs)) << bytes.size() << " bytes";
    }
}

} // namespace
