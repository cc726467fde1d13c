/*
 * Saves and loads the sound switch in a temporary folder and watches what is logged. Sound counts
 * as on unless a valid file says otherwise; a missing file is normal and stays silent, while a
 * malformed one is reported.
 */
#include "game/sound/SoundSwitchFile.h"

#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Zintra::SoundSwitchFile;

class SoundSwitchFileTest : public testing::Test {
protected:
    void Write(const std::string& text) const {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(data.Path() / SoundSwitchFile::FILE_NAME) << text;
    }

    TestSupport::LogCapture log;
    TestSupport::TempDirectory data;
};

TEST_F(SoundSwitchFileTest, AFreshInstallHasSoundOn) {
    EXPECT_TRUE(SoundSwitchFile(data.Path()).Load());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundSwitchFileTest, TheSwitchIsReadBackAsSaved) {
    const SoundSwitchFile file(data.Path());
    file.Save(false);
    EXPECT_FALSE(SoundSwitchFile(data.Path()).Load());
    file.Save(true);
    EXPECT_TRUE(SoundSwitchFile(data.Path()).Load());
    // Pins the exact bytes, with no spaces and no newline at the end. It also shows that the
    // second save replaced the first instead of being appended.
    std::ifstream saved(data.Path() / SoundSwitchFile::FILE_NAME);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), R"({"on":true})");
}

TEST_F(SoundSwitchFileTest, AFileThatIsNotASwitchMeansOnAndIsReported) {
    // Covers an empty file, text that is not JSON, a missing key, a list instead of an object, and
    // values of the wrong type: even 0 is not accepted as false.
    for (const char* text : {"", "off", "{\"on\": \"no\"}", "{\"sound\": false}", "[false]", "{\"on\": 0}"}) {
        log.Clear();
        Write(text);
        EXPECT_TRUE(SoundSwitchFile(data.Path()).Load()) << text;
        EXPECT_EQ(log.Count("Sound switch: " + (data.Path() / SoundSwitchFile::FILE_NAME).string() +
                            " is not a sound switch file; sound is on."),
                  1u)
            << text;
    }
}

TEST_F(SoundSwitchFileTest, ASaveThatCannotBeWrittenIsReported) {
    // The folder does not exist, and Save must neither throw nor stay silent about it.
    SoundSwitchFile(data.Path() / "no-such-folder").Save(false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    // A match at position 0 checks just the start of the message; the rest is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Sound switch: cannot save ", 0), 0u);
}

} // namespace
