/*
 * Checks that a folder's .wav files become sound names without their extension, and that an
 * unreadable folder yields an empty list and one log line.
 */
#include "engine/audio/SoundFolder.h"

#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using testing::ElementsAre;

namespace {

TEST(SoundFolderTest, EveryWaveFileIsASoundByItsNameInOrder) {
    TestSupport::TempDirectory folder;
    // Sorting must use the bare names: by file name chime-low.wav would come before chime.wav,
    // because '-' sorts before '.'.
    for (const char* file : {"knock.wav", "chime.wav", "notes.txt", "chime-low.wav"}) {
        std::ofstream(folder.Path() / file) << "x";
    }
    EXPECT_THAT(Engine::SoundFolder::Names(folder.Path()), ElementsAre("chime", "chime-low", "knock"));
    EXPECT_EQ(Engine::SoundFolder::File(folder.Path(), "knock"), folder.Path() / "knock.wav");
}

TEST(SoundFolderTest, AMissingFolderGivesNoSoundsAndSaysSo) {
    TestSupport::LogCapture log;
    TestSupport::TempDirectory folder;
    EXPECT_TRUE(Engine::SoundFolder::Names(folder.Path() / "absent").empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("cannot read the sound folder"), std::string::npos);
}

} // namespace
