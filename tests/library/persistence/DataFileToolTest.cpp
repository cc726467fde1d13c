/*
 * Runs the data file tool in-process, with string streams in place of the console, on files in a
 * temporary folder. PreferencesManager writes the encoded files that the tool decodes, and reads
 * back what the tool encodes, so both sides must agree on format and keys. The exit code is 0 for
 * success, 1 for input that cannot be handled and 2 for a wrong command line; results go to the
 * output stream and messages to the error stream.
 */
#include "library/persistence/DataFileTool.h"

#include "library/persistence/PreferencesManager.h"

#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

using Orvalis::Persistence::DataFileTool;
using Orvalis::Persistence::PreferencesManager;
using Orvalis::Persistence::TransactionType;
using Orvalis::Serialization::Bytes;
using Orvalis::Serialization::PersistentDataFolder;

class DataFileToolTest : public ::testing::Test {
protected:
    struct Result {
        int exitCode;
        std::string out;
        std::string err;
    };

    // The input text stands for standard input, from which encode takes its JSON; decode tests
    // leave it empty.
    Result Run(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        int code = tool.Run(args, in, out, err);
        return {code, out.str(), err.str()};
    }
    std::string PathOf(const std::string& name) const { return (directory.Path() / name).string(); }
    // The flag selects the file layout: the tests find the balance in ABNK.DAT after true and in
    // ZBULK.DAT after false.
    void SaveBalance(bool individual, std::int64_t coins) {
        PreferencesManager manager(individual, folder, TestSupport::PreferencesTestKeys());
        manager.gameCurrencyPreferences.DepositCoins(coins, TransactionType::DEPOSIT_GAMEPLAY_REWARD, "id",
                                                     "d");
        manager.SavePreferences();
    }
    // A fresh manager is used so that the balance comes from the file, not from memory. It loads
    // with individual files, so it matches SaveBalance(true, ...).
    std::int64_t LoadBalance() {
        PreferencesManager manager(true, folder, TestSupport::PreferencesTestKeys());
        manager.LoadPreferences();
        return manager.gameCurrencyPreferences.Coins();
    }
    // Exactly one line break, and it must be the last character; an unfinished line fails as well
    // as a second one.
    static bool IsOneLine(const std::string& text) {
        return !text.empty() && std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n';
    }

    // Must stay declared before folder, whose initializer uses its path; members are initialized
    // in declaration order.
    TestSupport::TempDirectory directory;
    PersistentDataFolder folder{directory.Path()};
    DataFileTool tool{TestSupport::PreferencesTestKeys()};
};

TEST_F(DataFileToolTest, DecodePrintsTheRecordsJson) {
    SaveBalance(true, 40);
    Result result = Run({"decode", PathOf("ABNK.DAT")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    auto json = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(json["coins"], 40);
    EXPECT_NE(result.out.find("\n  \"coins\": 40"), std::string::npos) << "indented for people";
}

TEST_F(DataFileToolTest, AnEditedDecodeEncodesBackIntoAFileTheGameReads) {
    SaveBalance(true, 40);
    Result decoded = Run({"decode", PathOf("ABNK.DAT")});
    auto json = nlohmann::ordered_json::parse(decoded.out);
    json["coins"] = 1234;

    // The edited JSON is passed indented, as a person would have it after decode, and goes in
    // through the input stream. The target file already exists and is replaced.
    Result encoded = Run({"encode", PathOf("ABNK.DAT")}, json.dump(2));
    EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
    EXPECT_EQ(LoadBalance(), 1234);
}

TEST_F(DataFileToolTest, TheBulkFileIsDecodedWithItsOwnKey) {
    SaveBalance(false, 8);
    Result result = Run({"decode", PathOf("ZBULK.DAT")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The bulk file decodes to an array of entries that carry a "key", unlike the single object of
    // a record file.
    EXPECT_EQ(nlohmann::ordered_json::parse(result.out)[0]["key"], "GAMECURRENCY");
}

TEST_F(DataFileToolTest, ARecordFileUnderAnotherNameIsStillFound) {
    SaveBalance(true, 9);
    // The same bytes under a name that belongs to no record: decoding must not depend on the file
    // name.
    folder.WriteBytes("copy.bin", *folder.ReadBytes("ABNK.DAT"));
    Result result = Run({"decode", PathOf("copy.bin")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(DataFileToolTest, AFileNameWithoutAFolderIsTakenFromTheWorkingFolder) {
    SaveBalance(true, 6);
    // The working folder belongs to the whole process, so it is put back right after the run, or
    // later tests would start in this temporary folder.
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(directory.Path());
    Result result = Run({"decode", "ABNK.DAT"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(DataFileToolTest, APlainJsonFileIsPrintedAndSaidToBePlain) {
    const std::string plain = "{\"on\":false}";
    folder.WriteBytes("sound.json", Bytes(plain.begin(), plain.end()));
    Result result = Run({"decode", PathOf("sound.json")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The remark about plain JSON goes to the error stream, which keeps the output pure JSON that
    // can be piped on.
    EXPECT_EQ(result.out, "{\n  \"on\": false\n}\n");
    EXPECT_TRUE(IsOneLine(result.err));
    EXPECT_NE(result.err.find("plain JSON"), std::string::npos) << result.err;

    const std::string text = "on";
    folder.WriteBytes("notes.txt", Bytes(text.begin(), text.end()));
    EXPECT_EQ(Run({"decode", PathOf("notes.txt")}).exitCode, 1)
        << "plain text that is not JSON is still refused";
}

TEST_F(DataFileToolTest, BrokenInputsGiveOneLineAndExitCodeOne) {
    folder.WriteBytes("broken.DAT", Bytes{0x13, 0x37, 0x00, 0xFF});
    SaveBalance(true, 5);
    Bytes before = *folder.ReadBytes("ABNK.DAT");

    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    // In order: bytes that decode to nothing usable, a file that does not exist, the folder itself
    // in place of a file (an empty name leaves just its path), JSON cut off in the middle, and a
    // target folder that does not exist. The last one has valid JSON, so its failure comes from
    // the path.
    for (const Case& c :
         {Case{{"decode", PathOf("broken.DAT")}, ""}, Case{{"decode", PathOf("missing.DAT")}, ""},
          Case{{"decode", PathOf("")}, ""}, Case{{"encode", PathOf("ABNK.DAT")}, "{\"coins\":"},
          Case{{"encode", PathOf("no-folder/ABNK.DAT")}, "{}"}}) {
        Result result = Run(c.args, c.input);
        EXPECT_EQ(result.exitCode, 1) << c.args[1];
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(result.err.rfind("zintra data: ", 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(*folder.ReadBytes("ABNK.DAT"), before) << "a refused encode leaves the file alone";
}

TEST_F(DataFileToolTest, AWrongCommandLineShowsTheUsage) {
    // No command, a command without its file, and an unknown command. These give 2, which sets a
    // wrong call apart from the 1 of a bad file.
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"decode"},
                             std::vector<std::string>{"print", "x"}}) {
        Result result = Run(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err.rfind("usage: ", 0), 0u);
    }
}

} // namespace
