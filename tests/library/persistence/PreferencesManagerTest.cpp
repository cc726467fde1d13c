#include "library/persistence/PreferencesManager.h"

#include "tests/common/LogCapture.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"
#include "tests/library/persistence/TestRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Orvalis::Persistence::GamePreferencesKeyJSONPair;
using Orvalis::Persistence::PreferencesManager;
using Orvalis::Persistence::TransactionType;
using Orvalis::Serialization::AppDataSerializationXOREncrypt;
using Orvalis::Serialization::Bytes;
using Orvalis::Serialization::PersistentDataFolder;
using TestSupport::TestRecord;
using Codec = AppDataSerializationXOREncrypt;

const std::string LOAD_FAILURE = "Unabled to load game preferences. Exception: ";

class PreferencesManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferencesManager> MakeManager(bool individual = true) {
        return std::make_unique<PreferencesManager>(individual, folder, TestSupport::PreferencesTestKeys());
    }
    bool FileExists(const std::string& name) const {
        return std::filesystem::exists(directory.Path() / name);
    }
    void WriteRaw(const std::string& name, const Bytes& bytes) const { folder.WriteBytes(name, bytes); }
    void WriteRecordJson(const std::string& name, const std::string& json) const {
        WriteRaw(name, Codec::EncodeStringAsBinary(json, "QZVKRM", 3));
    }
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(directory.Path()), {}));
    }

    TestSupport::TempDirectory directory;
    PersistentDataFolder folder{directory.Path()};
    TestSupport::LogCapture log;
    TestRecord record{"TEST.DAT"};
};

TEST_F(PreferencesManagerTest, RegistrationOrderIsCustomizationCurrencyThenTheOthers) {
    auto manager = std::make_unique<PreferencesManager>(false, folder, TestSupport::PreferencesTestKeys(),
                                                        std::make_unique<TestRecord>("CUOBPR.DAT"));
    manager->RegisterGamePreference("ZintraPreferences", record);
    manager->SavePreferences();

    Codec files{folder};
    auto pairs =
        files.LoadEncryptedBinaryData<std::vector<GamePreferencesKeyJSONPair>>("ZBULK.DAT", "Tq7Lw2Xe", 5);
    ASSERT_TRUE(pairs);
    std::vector<std::string> keys;
    for (const auto& pair : *pairs) {
        keys.push_back(pair.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"CUSTOMIZATION", "GAMECURRENCY", "ZintraPreferences"}));
    EXPECT_EQ(manager->Find("CUSTOMIZATION"), manager->CustomObjectPreferences());
    EXPECT_EQ(manager->Find("GAMECURRENCY"), &manager->gameCurrencyPreferences);
}

TEST_F(PreferencesManagerTest, DuplicateKeyKeepsTheFirstRecordAndLogs) {
    auto manager = MakeManager();
    TestRecord second{"OTHER.DAT"};
    manager->RegisterGamePreference("Prefs", record);
    manager->RegisterGamePreference("Prefs", second);
    EXPECT_EQ(manager->Find("Prefs"), &record);
    EXPECT_EQ(log.Count("PreferencesManager error: Adding duplicate key for game specific data."), 1u);
}

TEST_F(PreferencesManagerTest, FirstStartKeepsDefaultsAndWritesOnlyWhatChanges) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    manager->LoadPreferences();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(record.name, "Quib");
    EXPECT_FALSE(record.IsModified);

    manager->SavePreferences();
    EXPECT_EQ(FileCount(), 0u) << "nothing modified, nothing written";

    record.score = 3;
    record.IsModified = true;
    manager->SavePreferences();
    EXPECT_TRUE(FileExists("TEST.DAT"));
    EXPECT_FALSE(FileExists("ABNK.DAT"));
    EXPECT_FALSE(record.IsModified);
}

TEST_F(PreferencesManagerTest, EachFileHoldsTheBinaryFormOfTheRecordsJson) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    record.name = "Zed";
    record.IsModified = true;
    manager->SavePreferences();
    EXPECT_EQ(Codec::DecodeBinaryAsString(*folder.ReadBytes("TEST.DAT"), "QZVKRM", 3),
              R"({"name":"Zed","score":0,"tags":[]})");
}

TEST_F(PreferencesManagerTest, SavedRecordsLoadBackAndLoadingClearsIsModified) {
    {
        auto manager = MakeManager();
        manager->gameCurrencyPreferences.DepositCoins(40, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id",
                                                      "Deposit 40");
        manager->RegisterGamePreference("Prefs", record);
        record.tags = {"a", "b"};
        record.IsModified = true;
        manager->SavePreferences();
    }
    TestRecord loaded{"TEST.DAT"};
    loaded.markModifiedInLoadHook = true;
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", loaded);
    manager->LoadPreferences();

    EXPECT_EQ(loaded.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(loaded.loadHookCalls, 1);
    EXPECT_FALSE(loaded.IsModified) << "the load clears what the hook set";
    EXPECT_EQ(manager->gameCurrencyPreferences.Coins(), 40);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesManagerTest, OlderFileLackingKeysKeepsTheirDefaultsAndIgnoresUnknownKeys) {
    WriteRecordJson("TEST.DAT", R"({"name":"Old","retired":{"x":1}})");
    record.score = 5;
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    manager->LoadPreferences();
    EXPECT_EQ(record.name, "Old");
    EXPECT_EQ(record.score, 5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesManagerTest, CorruptFileIsLoggedKeptBesideAndTheOthersLoad) {
    {
        auto manager = MakeManager();
        manager->gameCurrencyPreferences.DepositCoins(7, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id", "d");
        manager->SavePreferences();
    }
    Bytes garbage = {0x01, 0x02, 0xFF, 0x00, 0x7F};
    WriteRaw("TEST.DAT", garbage);

    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    manager->LoadPreferences();

    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text.rfind(LOAD_FAILURE, 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(
        log.Lines()[1].text,
        "PreferencesManager: TEST.DAT is unreadable and starts from its defaults; kept as TEST.DAT.corrupt");
    EXPECT_EQ(record.name, "Quib");
    EXPECT_EQ(record.loadHookCalls, 0);
    EXPECT_EQ(manager->gameCurrencyPreferences.Coins(), 7);
    EXPECT_EQ(*folder.ReadBytes("TEST.DAT.corrupt"), garbage);

    record.score = 1;
    record.IsModified = true;
    manager->SavePreferences();
    EXPECT_NE(*folder.ReadBytes("TEST.DAT"), garbage) << "the next save replaces the broken file";
    EXPECT_EQ(*folder.ReadBytes("TEST.DAT.corrupt"), garbage);
}

TEST_F(PreferencesManagerTest, LoadsThatFailAreCaughtAndLogged) {
    struct Case {
        const char* what;
        std::string json;
        bool throwInHook;
    };
    for (const Case& c :
         {Case{"not JSON", "{\"name\":", false}, Case{"wrong type", R"({"score":"high"})", false},
          Case{"empty file", "", false}, Case{"failing hook", R"({"score":2})", true}}) {
        TestRecord target{"TEST.DAT"};
        target.throwInLoadHook = c.throwInHook;
        WriteRecordJson("TEST.DAT", c.json);
        log.Clear();
        auto manager = MakeManager();
        manager->RegisterGamePreference("Prefs", target);
        manager->LoadIndividualPreference("Prefs");
        ASSERT_EQ(log.Lines().size(), 2u) << c.what;
        EXPECT_EQ(log.Lines().at(0).text.rfind(LOAD_FAILURE, 0), 0u) << c.what;
        EXPECT_EQ(log.Lines().at(1).text,
                  "PreferencesManager: TEST.DAT is unreadable and starts from its defaults; kept as "
                  "TEST.DAT.corrupt")
            << c.what;
    }
}

TEST_F(PreferencesManagerTest, AFailedWriteIsLoggedAndRetriedByTheNextSave) {
    PersistentDataFolder later{directory.Path() / "later"};
    PreferencesManager manager(true, later, TestSupport::PreferencesTestKeys());
    manager.RegisterGamePreference("Prefs", record);
    record.IsModified = true;
    manager.SavePreferences();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Unabled to save game preferences file: TEST.DAT. Exception: ", 0),
              0u)
        << log.Lines()[0].text;
    EXPECT_TRUE(record.IsModified);

    std::filesystem::create_directory(directory.Path() / "later");
    manager.SavePreferences();
    EXPECT_TRUE(later.Exists("TEST.DAT"));
    EXPECT_FALSE(record.IsModified);
}

TEST_F(PreferencesManagerTest, UnknownKeysAreLoggedForSaveAndLoad) {
    auto manager = MakeManager();
    manager->SaveIndividualPreference("Nope");
    manager->LoadIndividualPreference("Nope");
    EXPECT_TRUE(log.Contains("Unable to save preferences, key not found.  Key: Nope"));
    EXPECT_TRUE(
        log.Contains("Unable to load data for key: Nope.  Key not found in game preferences dictionary."));
}

TEST_F(PreferencesManagerTest, ARecordRegisteredAfterTheLoadIsLoadedOnlyOnRequest) {
    WriteRecordJson("TEST.DAT", R"({"name":"Saved"})");
    auto manager = MakeManager();
    manager->LoadPreferences();
    manager->RegisterGamePreference("Late", record);
    EXPECT_EQ(record.name, "Quib");
    manager->LoadIndividualPreference("Late");
    EXPECT_EQ(record.name, "Saved");
}

TEST_F(PreferencesManagerTest, CachedFormsAreReusedOnlyWhileTheRecordIsUnmodified) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    std::string first = record.GetJSONSaveData();
    record.GetJSONSaveData();
    record.GetEncryptedBinaryData();
    record.GetEncryptedBinaryData();
    EXPECT_EQ(record.preSaveCalls, 2) << "one build per form";

    record.score = 9;
    record.IsModified = true;
    EXPECT_NE(record.GetJSONSaveData(), first);
    EXPECT_EQ(record.preSaveCalls, 3);

    record.SetUseCache(false);
    record.IsModified = false;
    record.GetJSONSaveData();
    EXPECT_EQ(record.preSaveCalls, 4);
}

TEST_F(PreferencesManagerTest, NoCachedFormOutlivesAChangeThatWasSaved) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    record.GetJSONSaveData();
    record.GetEncryptedStringData();

    record.score = 9; // a change that sets the flag but does not invalidate
    record.IsModified = true;
    manager->SavePreferences();

    EXPECT_EQ(record.GetJSONSaveData(), R"({"name":"Quib","score":9,"tags":[]})");
    TestRecord copy;
    copy.SetDefaultEncoding("QZVKRM", 3);
    copy.LoadDataFromEncryptedStringData(record.GetEncryptedStringData());
    EXPECT_EQ(copy.score, 9);
}

TEST_F(PreferencesManagerTest, ALoadForgetsTheFormsCachedBeforeIt) {
    record.SetDefaultEncoding("QZVKRM", 3);
    record.GetJSONSaveData();
    record.LoadDataFromJSON(R"({"score":4})");
    EXPECT_EQ(record.GetJSONSaveData(), R"({"name":"Quib","score":4,"tags":[]})");
}

TEST_F(PreferencesManagerTest, BulkModeKeepsEveryRecordInOneFile) {
    {
        auto manager = MakeManager(false);
        manager->RegisterGamePreference("Prefs", record);
        record.name = "Bulk";
        manager->gameCurrencyPreferences.DepositCoins(3, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id", "d");
        manager->SavePreferences();
    }
    EXPECT_EQ(FileCount(), 1u);
    EXPECT_TRUE(FileExists("ZBULK.DAT"));

    TestRecord loaded{"TEST.DAT"};
    loaded.markModifiedInLoadHook = true;
    auto manager = MakeManager(false);
    manager->RegisterGamePreference("Prefs", loaded);
    manager->LoadPreferences();
    EXPECT_EQ(loaded.name, "Bulk");
    EXPECT_FALSE(loaded.IsModified);
    EXPECT_EQ(manager->gameCurrencyPreferences.Coins(), 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesManagerTest, BulkLoadLogsUnknownKeysAndABrokenRecordCostsOnlyItself) {
    Codec files{folder};
    files.SaveAndEncryptDataAsBinary(
        "ZBULK.DAT",
        std::vector<GamePreferencesKeyJSONPair>{
            {"Gone", "{}"}, {"Prefs", "{\"score\":"}, {"GAMECURRENCY", R"({"coins":12})"}},
        "Tq7Lw2Xe", 5);
    auto manager = MakeManager(false);
    manager->RegisterGamePreference("Prefs", record);
    manager->LoadPreferences();
    EXPECT_TRUE(
        log.Contains("Unable to load data for key: Gone.  Key not found in game preferences dictionary."));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines().at(1).text.rfind(LOAD_FAILURE, 0), 0u);
    EXPECT_EQ(manager->gameCurrencyPreferences.Coins(), 12);
}

TEST_F(PreferencesManagerTest, BulkModeFailuresAreLogged) {
    auto manager = MakeManager(false);
    manager->LoadPreferences();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Unable to load BULK SAVE preferences.  Exception thrown: ", 0), 0u);

    const char* bulkModeError = "PreferencesManager is set to save files as a single bundle but trying to "
                                "load an individual preference!";
    EXPECT_THROW(manager->LoadIndividualPreference("GAMECURRENCY"), std::logic_error);
    EXPECT_TRUE(log.Contains(bulkModeError));

    PreferencesManager nowhere(false, PersistentDataFolder(directory.Path() / "missing"),
                               TestSupport::PreferencesTestKeys());
    nowhere.SavePreferences();
    EXPECT_EQ(log.Lines().back().text.rfind("Unabled to save game preferences. Exception: ", 0), 0u);
}

TEST_F(PreferencesManagerTest, ACorruptBulkFileIsKeptBeside) {
    WriteRaw("ZBULK.DAT", Bytes{0xDE, 0xAD});
    auto manager = MakeManager(false);
    manager->LoadPreferences();
    EXPECT_EQ(*folder.ReadBytes("ZBULK.DAT.corrupt"), (Bytes{0xDE, 0xAD}));
}

} // namespace
