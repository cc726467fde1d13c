/*
 * Runs preference records through real files in a temporary folder and checks what is written,
 * loaded and logged. A test builds a manager, registers records with it, then saves or loads; a
 * second manager over the same folder plays the part of the next program start. Passing true for
 * the manager's first argument gives each record its own file, passing false puts them together in
 * ZBULK.DAT. IsModified ties the steps together: it picks the records that an individual save
 * writes, and a successful save or clean load clears it. A record must be registered before
 * LoadPreferences for that call to fill it.
 */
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

// Compared as a prefix, with rfind(..., 0) == 0, because the exception's own text follows it. The
// spelling has to match the logged line letter for letter.
const std::string LOAD_FAILURE = "Unabled to load game preferences. Exception: ";

class PreferencesManagerTest : public ::testing::Test {
protected:
    // Each call returns a manager that knows nothing of the records given to an earlier one, so a
    // test that builds a second manager has to register its records again.
    std::unique_ptr<PreferencesManager> MakeManager(bool individual = true) {
        return std::make_unique<PreferencesManager>(individual, folder, TestSupport::PreferencesTestKeys());
    }
    bool FileExists(const std::string& name) const {
        return std::filesystem::exists(directory.Path() / name);
    }
    // Goes around the codec, so a test can plant bytes that no save would produce.
    void WriteRaw(const std::string& name, const Bytes& bytes) const { folder.WriteBytes(name, bytes); }
    // The key and number must be those the manager uses for single record files; otherwise the
    // load would fail on the encoding instead of reaching the JSON under test.
    void WriteRecordJson(const std::string& name, const std::string& json) const {
        WriteRaw(name, Codec::EncodeStringAsBinary(json, "QZVKRM", 3));
    }
    // Counts every entry in the folder, whatever its name, so a leftover temporary file or a
    // .corrupt copy would show up in the number too.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(directory.Path()), {}));
    }

    // Declared before folder, whose initializer calls directory.Path(); members are built in the
    // order of their declaration.
    TestSupport::TempDirectory directory;
    PersistentDataFolder folder{directory.Path()};
    // One capture serves the whole test, so lines from several managers add up. Tests that expect
    // an exact count per case call Clear first.
    TestSupport::LogCapture log;
    // Registered by address, so it has to outlive the managers. They are locals of the test bodies
    // and are gone before the fixture's members are destroyed.
    TestRecord record{"TEST.DAT"};
};

// The bulk file stores its records as a list of key and JSON pairs, so the order of the pairs on
// disk shows the order of registration. The two built-in records come first even though the test
// registers only its own.
TEST_F(PreferencesManagerTest, RegistrationOrderIsCustomizationCurrencyThenTheOthers) {
    auto manager = std::make_unique<PreferencesManager>(false, folder, TestSupport::PreferencesTestKeys(),
                                                        std::make_unique<TestRecord>("CUOBPR.DAT"));
    manager->RegisterGamePreference("ZintraPreferences", record);
    manager->SavePreferences();

    Codec files{folder};
    auto pairs =
        files.LoadEncryptedBinaryData<std::vector<GamePreferencesKeyJSONPair>>("ZBULK.DAT", "Tq7Lw2Xe", 5);
    // An ASSERT, because the loop below dereferences the result.
    ASSERT_TRUE(pairs);
    std::vector<std::string> keys;
    for (const auto& pair : *pairs) {
        keys.push_back(pair.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"CUSTOMIZATION", "GAMECURRENCY", "ZintraPreferences"}));
    // Find hands out the registered object itself, not a copy, so comparing addresses is enough to
    // tell which record sits under a key.
    EXPECT_EQ(manager->Find("CUSTOMIZATION"), manager->CustomObjectPreferences());
    EXPECT_EQ(manager->Find("GAMECURRENCY"), &manager->gameCurrencyPreferences);
}

TEST_F(PreferencesManagerTest, DuplicateKeyKeepsTheFirstRecordAndLogs) {
    auto manager = MakeManager();
    TestRecord second{"OTHER.DAT"};
    manager->RegisterGamePreference("Prefs", record);
    manager->RegisterGamePreference("Prefs", second);
    // Both records would look alike by value except for the file name; the address shows that the
    // second registration changed nothing.
    EXPECT_EQ(manager->Find("Prefs"), &record);
    EXPECT_EQ(log.Count("PreferencesManager error: Adding duplicate key for game specific data."), 1u);
}

TEST_F(PreferencesManagerTest, FirstStartKeepsDefaultsAndWritesOnlyWhatChanges) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    manager->LoadPreferences();
    // A missing file is the normal state of a first start in individual mode, so it is not
    // reported.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(record.name, "Quib");
    EXPECT_FALSE(record.IsModified);

    // Records whose IsModified is false are skipped, so not even a file of defaults appears.
    manager->SavePreferences();
    EXPECT_EQ(FileCount(), 0u) << "nothing modified, nothing written";

    record.score = 3;
    record.IsModified = true;
    manager->SavePreferences();
    EXPECT_TRUE(FileExists("TEST.DAT"));
    // ABNK.DAT belongs to the currency record. No coins were deposited, so the save leaves that
    // record out while it writes the modified one.
    EXPECT_FALSE(FileExists("ABNK.DAT"));
    EXPECT_FALSE(record.IsModified);
}

TEST_F(PreferencesManagerTest, EachFileHoldsTheBinaryFormOfTheRecordsJson) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    record.name = "Zed";
    record.IsModified = true;
    manager->SavePreferences();
    // The exact text matters: keys in the order of SavedFields, no spaces, and fields still at
    // their defaults written as well, here score 0 and the empty tags.
    EXPECT_EQ(Codec::DecodeBinaryAsString(*folder.ReadBytes("TEST.DAT"), "QZVKRM", 3),
              R"({"name":"Zed","score":0,"tags":[]})");
}

TEST_F(PreferencesManagerTest, SavedRecordsLoadBackAndLoadingClearsIsModified) {
    {
        auto manager = MakeManager();
        // No flag is set by hand for the currency record; the deposit has to mark it modified, or
        // the save would skip it and the 40 coins would not come back.
        manager->gameCurrencyPreferences.DepositCoins(40, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id",
                                                      "Deposit 40");
        manager->RegisterGamePreference("Prefs", record);
        record.tags = {"a", "b"};
        record.IsModified = true;
        manager->SavePreferences();
    }
    TestRecord loaded{"TEST.DAT"};
    // The hook sets IsModified in the middle of the load. The flag must still be false at the end,
    // or a plain load would cause a needless write at the next save.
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
    // 5 differs from the member's initial 0, which shows that a key absent from the file leaves
    // the current value alone instead of resetting it. The unknown key "retired" is passed over
    // without a log line.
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
    // Bytes that do not decode to a JSON object, so the load fails before any field is set.
    Bytes garbage = {0x01, 0x02, 0xFF, 0x00, 0x7F};
    WriteRaw("TEST.DAT", garbage);

    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    manager->LoadPreferences();

    // Two lines in a fixed order: first why the load failed, then where the copy went.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text.rfind(LOAD_FAILURE, 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(
        log.Lines()[1].text,
        "PreferencesManager: TEST.DAT is unreadable and starts from its defaults; kept as TEST.DAT.corrupt");
    EXPECT_EQ(record.name, "Quib");
    // The hook is meant for loaded data, so it does not run when the file as a whole could not be
    // read.
    EXPECT_EQ(record.loadHookCalls, 0);
    // A failure is confined to its own record: the currency file in the same folder still loads.
    EXPECT_EQ(manager->gameCurrencyPreferences.Coins(), 7);
    EXPECT_EQ(*folder.ReadBytes("TEST.DAT.corrupt"), garbage);

    record.score = 1;
    record.IsModified = true;
    manager->SavePreferences();
    EXPECT_NE(*folder.ReadBytes("TEST.DAT"), garbage) << "the next save replaces the broken file";
    EXPECT_EQ(*folder.ReadBytes("TEST.DAT.corrupt"), garbage);
}

TEST_F(PreferencesManagerTest, LoadsThatFailAreCaughtAndLogged) {
    // throwInHook covers a failure that comes after the JSON was read without trouble. It is
    // treated like a damaged file, with the same log line and a copy.
    struct Case {
        const char* what;
        std::string json;
        bool throwInHook;
    };
    // Counts over all the cases, since they share one folder and the copies pile up there.
    int copies = 0;
    for (const Case& c : {Case{"not JSON", "{\"name\":", false}, Case{"not an object", "[1,2]", false},
                          Case{"empty file", "", false}, Case{"failing hook", R"({"score":2})", true}}) {
        TestRecord target{"TEST.DAT"};
        target.throwInLoadHook = c.throwInHook;
        WriteRecordJson("TEST.DAT", c.json);
        // Drops the lines of the case before, so the count of 2 covers this one alone.
        log.Clear();
        auto manager = MakeManager();
        manager->RegisterGamePreference("Prefs", target);
        // The exception must be caught inside the call; if it got out, the test would end here.
        manager->LoadIndividualPreference("Prefs");
        ASSERT_EQ(log.Lines().size(), 2u) << c.what;
        EXPECT_EQ(log.Lines().at(0).text.rfind(LOAD_FAILURE, 0), 0u) << c.what;
        // Each damaged file gets a copy of its own, in the same folder.
        ++copies;
        // The first copy has no number and counting starts at 2, so the third case expects
        // TEST.DAT.3.corrupt.
        const std::string copy =
            copies == 1 ? "TEST.DAT.corrupt" : "TEST.DAT." + std::to_string(copies) + ".corrupt";
        EXPECT_EQ(log.Lines().at(1).text,
                  "PreferencesManager: TEST.DAT is unreadable and starts from its defaults; kept as " + copy)
            << c.what;
        EXPECT_EQ(Codec::DecodeBinaryAsString(*folder.ReadBytes(copy), "QZVKRM", 3), c.json) << c.what;
    }
}

// A hand-edited file with one value that does not fit: the rest of it loads, the field keeps its
// default with a warning naming it, the file is kept as it was and the next save writes what loaded.
TEST_F(PreferencesManagerTest, AValueThatDoesNotFitTakesItsDefaultAndTheRestLoads) {
    // Each case gives the JSON in the file, the warning between the file name and the closing
    // words, and the three fields as they should stand after the load.
    struct Case {
        std::string json;
        std::string warning;
        std::string name;
        int score;
        std::vector<std::string> tags;
    };
    // 7.0 is refused for its fractional form although its value is whole, and 2147483648 is one
    // more than a 32-bit int can hold; in both cases score stays 0. The lone byte E9 spoils only
    // the name, which stays Quib. In a list only the bad element is left out: "a", 1e40, "b" loads
    // as a and b, and the warning gives index 1. The literal is split after \xE9 because the d
    // that follows would otherwise be read as a further hex digit.
    const Case cases[] = {
        {R"({"name":"Zed","score":7.0,"tags":["a"]})", "score: expected a whole number", "Zed", 0, {"a"}},
        {R"({"name":"Zed","score":2147483648,"tags":["a"]})", "score: number out of range", "Zed", 0, {"a"}},
        {"{\"name\":\"Z\xE9"
         "d\",\"score\":3,\"tags\":[\"a\"]}",
         "name: not UTF-8 text",
         "Quib",
         3,
         {"a"}},
        {R"({"name":"Zed","score":3,"tags":["a",1e40,"b"]})",
         "tags[1]: expected a text",
         "Zed",
         3,
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        // An empty folder for each case keeps the copy's name at TEST.DAT.corrupt; with an earlier
        // copy present it would get a number.
        std::filesystem::remove_all(directory.Path());
        std::filesystem::create_directories(directory.Path());
        WriteRecordJson("TEST.DAT", c.json);
        log.Clear();
        TestRecord loaded{"TEST.DAT"};
        auto manager = MakeManager();
        manager->RegisterGamePreference("Prefs", loaded);
        manager->LoadPreferences();

        EXPECT_EQ(loaded.name, c.name) << c.json;
        EXPECT_EQ(loaded.score, c.score) << c.json;
        EXPECT_EQ(loaded.tags, c.tags) << c.json;
        // Unlike a file that fails as a whole, a partly loaded one still runs the hook, once.
        EXPECT_EQ(loaded.loadHookCalls, 1) << c.json;
        ASSERT_EQ(log.Lines().size(), 2u) << c.json;
        EXPECT_EQ(log.Lines()[0].text,
                  "PreferencesManager: TEST.DAT: " + c.warning + "; it takes its default.");
        EXPECT_EQ(log.Lines()[1].text,
                  "PreferencesManager: TEST.DAT is partly unreadable; kept as TEST.DAT.corrupt");
        EXPECT_EQ(Codec::DecodeBinaryAsString(*folder.ReadBytes("TEST.DAT.corrupt"), "QZVKRM", 3), c.json);
        EXPECT_EQ(manager->KeptCopies(), std::vector<std::string>{folder.GetFilePath("TEST.DAT.corrupt")});

        // The test does not set IsModified here. The partial load has to leave it set, or this
        // save would skip the record and the next start would meet the same bad value again.
        manager->SavePreferences();
        log.Clear();
        TestRecord again{"TEST.DAT"};
        auto next = MakeManager();
        next->RegisterGamePreference("Prefs", again);
        next->LoadPreferences();
        EXPECT_TRUE(log.Lines().empty()) << c.json << ": the repaired file loads without a word";
        EXPECT_EQ(again.name, c.name) << c.json;
        // The earlier .corrupt file is still in the folder, so the list holds only the copies this
        // manager made itself.
        EXPECT_TRUE(next->KeptCopies().empty()) << c.json;
    }
}

// Damaged files met on later starts are kept beside the earlier copies, none replaced.
TEST_F(PreferencesManagerTest, EveryDamagedFileIsKeptUnderANewName) {
    const std::vector<Bytes> damaged = {{0x01}, {0x02, 0x03}, {0x04}};
    for (const Bytes& bytes : damaged) {
        // Puts a new damaged file in the place of the last one, as if it had been found on a later
        // start.
        WriteRaw("TEST.DAT", bytes);
        TestRecord loaded{"TEST.DAT"};
        auto manager = MakeManager();
        manager->RegisterGamePreference("Prefs", loaded);
        manager->LoadPreferences();
        // Set only because the copy exists by now; the test below shows that it stays false when
        // copying fails.
        EXPECT_TRUE(loaded.IsModified) << "the next save replaces the damaged file";
    }
    EXPECT_EQ(*folder.ReadBytes("TEST.DAT.corrupt"), damaged[0]);
    EXPECT_EQ(*folder.ReadBytes("TEST.DAT.2.corrupt"), damaged[1]);
    EXPECT_EQ(*folder.ReadBytes("TEST.DAT.3.corrupt"), damaged[2]);
}

// Without a copy the damaged file is the only trace of what it held: it stays.
TEST_F(PreferencesManagerTest, ADamagedFileThatCannotBeCopiedIsNotReplaced) {
    WriteRaw("TEST.DAT", {0x01});
    // The copy's temporary file cannot be made where a folder has its name.
    std::filesystem::create_directory(directory.Path() / "TEST.DAT.corrupt.tmp");
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    manager->LoadPreferences();
    // The unset flag is what protects the file: a later save skips unmodified records and so does
    // not write over it.
    EXPECT_FALSE(record.IsModified);
    EXPECT_TRUE(manager->KeptCopies().empty());
    EXPECT_FALSE(FileExists("TEST.DAT.corrupt")) << "no empty copy is left";
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].text.rfind(
                  "PreferencesManager: could not keep a copy of the unreadable file TEST.DAT: ", 0),
              0u)
        << log.Lines()[1].text;
}

// Written at once, or held and written when released: a failure is logged and the record stays unsaved.
TEST_F(PreferencesManagerTest, AFailedWriteIsLoggedAndRetriedByTheNextSave) {
    for (const bool held : {false, true}) {
        // The folder does not exist yet, which makes the write fail. Each round needs a name of
        // its own, since the first round creates its folder further down.
        const std::filesystem::path missing = directory.Path() / (held ? "later-held" : "later");
        PersistentDataFolder later{missing};
        PreferencesManager manager(true, later, TestSupport::PreferencesTestKeys());
        manager.RegisterGamePreference("Prefs", record);
        manager.HoldSaves(held);
        record.IsModified = true;
        manager.SavePreferences();
        // A held save has not tried to write yet, so there is nothing to report; an immediate one
        // has already failed.
        EXPECT_EQ(log.Lines().size(), held ? 0u : 1u) << "held " << held;
        // For the held round this is the moment of the failing write. In the other round nothing
        // is waiting, so the count stays at one instead of rising to two.
        manager.HoldSaves(false);

        ASSERT_EQ(log.Lines().size(), 1u) << "held " << held;
        EXPECT_EQ(
            log.Lines()[0].text.rfind("Unabled to save game preferences file: TEST.DAT. Exception: ", 0), 0u)
            << log.Lines()[0].text;
        EXPECT_TRUE(record.IsModified);

        // With the folder in place the same record goes through. The flag left set by the failure
        // is enough; nobody has to mark the record again.
        std::filesystem::create_directory(missing);
        manager.SavePreferences();
        EXPECT_TRUE(later.Exists("TEST.DAT"));
        EXPECT_FALSE(record.IsModified);
        log.Clear();
    }
}

TEST_F(PreferencesManagerTest, HeldSavesWaitForTheReleaseWithTheirRecordsStillModified) {
    PreferencesManager manager(true, folder, TestSupport::PreferencesTestKeys());
    manager.RegisterGamePreference("Prefs", record);
    manager.HoldSaves(true);
    manager.HoldSaves(false);
    // Setting the flag alone writes nothing; a save has to be asked for.
    record.IsModified = true;
    EXPECT_FALSE(FileExists("TEST.DAT")) << "nothing was asked to be saved";

    manager.HoldSaves(true);
    // Asking twice during a hold is allowed, and the release needs no further call to bring the
    // file out.
    manager.SavePreferences();
    manager.SavePreferences();
    EXPECT_FALSE(FileExists("TEST.DAT"));
    // The flag has to survive until the data is on disk, since a write picks its records by it.
    EXPECT_TRUE(record.IsModified);

    manager.HoldSaves(false);
    EXPECT_TRUE(FileExists("TEST.DAT"));
    EXPECT_FALSE(record.IsModified);
    EXPECT_TRUE(log.Lines().empty());
}

// Neither call throws for an unknown key. The two messages are worded differently, so each is
// checked in full.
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
    // TEST.DAT is already there, but no registered record claims it, so this load passes it by.
    manager->LoadPreferences();
    manager->RegisterGamePreference("Late", record);
    // Registering reads nothing from disk; the value is still the default.
    EXPECT_EQ(record.name, "Quib");
    manager->LoadIndividualPreference("Late");
    EXPECT_EQ(record.name, "Saved");
}

TEST_F(PreferencesManagerTest, CachedFormsAreReusedOnlyWhileTheRecordIsUnmodified) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    // preSaveCalls rises when a form is built, which makes reuse visible. The first JSON call
    // builds (1), the second reuses, the first binary call builds (2) and the second reuses.
    std::string first = record.GetJSONSaveData();
    record.GetJSONSaveData();
    record.GetEncryptedBinaryData();
    record.GetEncryptedBinaryData();
    EXPECT_EQ(record.preSaveCalls, 2) << "one build per form";

    // While IsModified is set the cached form is not trusted, so the next call builds again and
    // the count goes to 3.
    record.score = 9;
    record.IsModified = true;
    EXPECT_NE(record.GetJSONSaveData(), first);
    EXPECT_EQ(record.preSaveCalls, 3);

    // With the cache off an unmodified record is built afresh as well, taking the count to 4.
    record.SetUseCache(false);
    record.IsModified = false;
    record.GetJSONSaveData();
    EXPECT_EQ(record.preSaveCalls, 4);
}

TEST_F(PreferencesManagerTest, NoCachedFormOutlivesAChangeThatWasSaved) {
    auto manager = MakeManager();
    manager->RegisterGamePreference("Prefs", record);
    // Fills both caches with score 0, so a stale form would be there to be found afterwards.
    record.GetJSONSaveData();
    record.GetEncryptedStringData();

    record.score = 9; // a change that sets the flag but does not invalidate
    record.IsModified = true;
    // The save clears IsModified, after which an old cached form would pass for current. The save
    // therefore has to drop or renew the forms, or score 0 would come back below.
    manager->SavePreferences();

    EXPECT_EQ(record.GetJSONSaveData(), R"({"name":"Quib","score":9,"tags":[]})");
    // The string form is encrypted, so it is checked by loading it into another record. That one
    // is not registered with a manager and needs its key set by hand.
    TestRecord copy;
    copy.SetDefaultEncoding("QZVKRM", 3);
    copy.LoadDataFromEncryptedStringData(record.GetEncryptedStringData());
    EXPECT_EQ(copy.score, 9);
}

TEST_F(PreferencesManagerTest, ALoadForgetsTheFormsCachedBeforeIt) {
    record.SetDefaultEncoding("QZVKRM", 3);
    // Caches a form with score 0. If the load kept it, the last line would return that old text
    // instead of score 4.
    record.GetJSONSaveData();
    record.LoadDataFromJSON(R"({"score":4})");
    EXPECT_EQ(record.GetJSONSaveData(), R"({"name":"Quib","score":4,"tags":[]})");
}

TEST_F(PreferencesManagerTest, BulkModeKeepsEveryRecordInOneFile) {
    {
        auto manager = MakeManager(false);
        manager->RegisterGamePreference("Prefs", record);
        // IsModified is left false on purpose to the test's result: the name still arrives in the
        // file, because a bulk save writes the records whether they are marked or not.
        record.name = "Bulk";
        manager->gameCurrencyPreferences.DepositCoins(3, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id", "d");
        manager->SavePreferences();
    }
    // One file in all: neither TEST.DAT nor ABNK.DAT appears beside the bundle.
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
    // Writes the bundle directly, with an unregistered key, a record whose JSON is cut off and an
    // intact one, in that order.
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
    // The lines follow the order of the pairs, the unknown key and then the broken record, and the
    // copy of the whole bundle is reported last.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines().at(1).text.rfind(LOAD_FAILURE, 0), 0u);
    EXPECT_EQ(log.Lines().at(2).text,
              "PreferencesManager: ZBULK.DAT is partly unreadable; kept as ZBULK.DAT.corrupt");
    // This pair stands after the broken one, which shows that the loop goes on past a failure.
    EXPECT_EQ(manager->gameCurrencyPreferences.Coins(), 12);
}

TEST_F(PreferencesManagerTest, BulkModeFailuresAreLogged) {
    auto manager = MakeManager(false);
    // In bulk mode a missing file is reported, while individual mode stays silent about it.
    manager->LoadPreferences();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Unable to load BULK SAVE preferences.  Exception thrown: ", 0), 0u);

    const char* bulkModeError = "PreferencesManager is set to save files as a single bundle but trying to "
                                "load an individual preference!";
    // Asking a bulk manager for a single record is a mistake in the calling code, so it is thrown
    // as well as logged.
    EXPECT_THROW(manager->LoadIndividualPreference("GAMECURRENCY"), std::logic_error);
    EXPECT_TRUE(log.Contains(bulkModeError));

    PreferencesManager nowhere(false, PersistentDataFolder(directory.Path() / "missing"),
                               TestSupport::PreferencesTestKeys());
    nowhere.SavePreferences();
    // Earlier lines are still in the log, so only the last one is looked at.
    EXPECT_EQ(log.Lines().back().text.rfind("Unabled to save game preferences. Exception: ", 0), 0u);
}

TEST_F(PreferencesManagerTest, ACorruptBulkFileIsKeptBeside) {
    WriteRaw("ZBULK.DAT", Bytes{0xDE, 0xAD});
    auto manager = MakeManager(false);
    manager->LoadPreferences();
    EXPECT_EQ(*folder.ReadBytes("ZBULK.DAT.corrupt"), (Bytes{0xDE, 0xAD}));
}

} // namespace
