/*
 * Exercises saving and loading of app data in a temporary folder, as plain JSON, encrypted text
 * and encrypted binary. Records are turned into JSON through their SavedFields, optionally encoded
 * with a key, and written as a whole file, and loading reverses those steps. The tests separate
 * three outcomes: a missing file gives an empty result silently, a failed plain save logs and
 * returns false, and a file that exists but cannot be read or decoded throws.
 */
#include "library/persistence/AppDataSerializationXOREncrypt.h"

#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace {

using Orvalis::Serialization::AppDataSerialization;
using Orvalis::Serialization::AppDataSerializationXOREncrypt;
using Orvalis::Serialization::Bytes;
using Orvalis::Serialization::Field;
using Orvalis::Serialization::PersistentDataFolder;

// The order in SavedFields is also the order of the keys in the file, which the exact text
// comparisons below depend on.
struct Balance {
    long long coins = 0;
    std::string owner = "Quib";
    static constexpr auto SavedFields() {
        return std::tuple{Field("coins", &Balance::coins), Field("owner", &Balance::owner)};
    }
};

// Reads the raw bytes without going through the class under test; binary mode prevents line-ending
// translation from changing encrypted content.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AppDataSerializationTest : public ::testing::Test {
protected:
    // Must be declared before the serializer, which takes its path during construction; members
    // are initialised in declaration order.
    TestSupport::TempDirectory directory;
    AppDataSerializationXOREncrypt files{PersistentDataFolder(directory.Path())};
};

TEST_F(AppDataSerializationTest, FilePathIsTheFolderASlashAndTheNameAsGiven) {
    EXPECT_EQ(files.GetDataFilePath("ABNK.DAT"), directory.Path().string() + "/ABNK.DAT");
    EXPECT_EQ(files.GetDataFilePath("odd name"), directory.Path().string() + "/odd name");
}

TEST_F(AppDataSerializationTest, EveryLoadOfAMissingFileGivesNothingAndLogsNothing) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(files.LoadData<Balance>("none.json"));
    EXPECT_FALSE(files.LoadBinaryData("none.json"));
    EXPECT_FALSE(files.LoadStringData("none.json"));
    EXPECT_FALSE(files.LoadEncryptedData<Balance>("none.json", "QZVKRM", 3));
    EXPECT_FALSE(files.LoadEncryptedBinaryData<Balance>("none.json", "QZVKRM", 3));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AppDataSerializationTest, PlainJsonFileHoldsTheRecordsCompactText) {
    ASSERT_TRUE(files.SaveData("plain.json", Balance{42, "Zed"}));
    EXPECT_EQ(ReadFile(directory.Path() / "plain.json"), R"({"coins":42,"owner":"Zed"})");
    auto loaded = files.LoadData<Balance>("plain.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->coins, 42);
    EXPECT_EQ(loaded->owner, "Zed");
}

TEST_F(AppDataSerializationTest, SaveToAPathThatCannotBeWrittenLogsAndReturnsFalse) {
    // The save does not create missing folders, so a path below one that does not exist is a
    // dependable way to make the write fail.
    AppDataSerialization nowhere{PersistentDataFolder(directory.Path() / "missing-folder")};
    TestSupport::LogCapture log;
    EXPECT_FALSE(nowhere.SaveData("plain.json", Balance{}));
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 makes this a prefix check, leaving the exception's own
    // text free to vary.
    EXPECT_EQ(log.Lines()[0].text.rfind("Error writing file plain.json, exception caught.   Exception: ", 0),
              0u)
        << log.Lines()[0].text;
}

TEST_F(AppDataSerializationTest, EncryptedFilesRoundTripInBothForms) {
    files.SaveAndEncryptData("text.DAT", Balance{7, "Zed"}, "QZVKRM", 3);
    files.SaveAndEncryptDataAsBinary("binary.DAT", Balance{8, "Zed"}, "QZVKRM", 3);

    EXPECT_EQ(ReadFile(directory.Path() / "text.DAT"),
              AppDataSerializationXOREncrypt::EncodeString(R"({"coins":7,"owner":"Zed"})", "QZVKRM", 3));
    EXPECT_EQ(files.LoadEncryptedData<Balance>("text.DAT", "QZVKRM", 3)->coins, 7);
    // The binary form adds no header or padding: 25 characters of JSON give a file of 25 bytes.
    EXPECT_EQ(ReadFile(directory.Path() / "binary.DAT").size(),
              std::string(R"({"coins":8,"owner":"Zed"})").size());
    EXPECT_EQ(files.LoadEncryptedBinaryData<Balance>("binary.DAT", "QZVKRM", 3)->coins, 8);
}

TEST_F(AppDataSerializationTest, LoadingWithTheWrongKeyFails) {
    files.SaveAndEncryptDataAsBinary("binary.DAT", Balance{8, "Zed"}, "QZVKRM", 3);
    EXPECT_ANY_THROW(files.LoadEncryptedBinaryData<Balance>("binary.DAT", "AAAAAA", 3));
}

TEST_F(AppDataSerializationTest, ASaveReplacesTheWholeFileAndLeavesNothingBeside) {
    // The second save is shorter on purpose, as any of the first 100 bytes left behind would show
    // up after the three new ones.
    files.SaveEncryptedBinaryData("f.DAT", Bytes(100, 'x'));
    files.SaveEncryptedBinaryData("f.DAT", Bytes(3, 'y'));
    EXPECT_EQ(*files.LoadBinaryData("f.DAT"), Bytes(3, 'y'));
    // Counts the folder's entries, so a temporary file left by the save would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

TEST_F(AppDataSerializationTest, UnreadableFileIsAnErrorNotAMissingFile) {
    // A directory under the file's name exists but has no readable content, which must not be
    // mistaken for a first start with no data.
    std::filesystem::create_directory(directory.Path() / "dir.DAT");
    EXPECT_ANY_THROW(files.LoadBinaryData("dir.DAT"));
}

} // namespace
