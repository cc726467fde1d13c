/*
 * Drives the audio front end by sound name and checks what reaches its output, which sees only
 * indexes into the connected name list. A recording output writes each call as text into a log
 * owned by the test, so order and arguments can be compared together. Names that were played also
 * go into a history, which is emptied by taking it and is checked separately from the output.
 */
#include "engine/audio/Audio.h"

#include "tests/common/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// What the audio asked of its output, in order.
struct OutputLog {
    // Volumes are logged through std::to_string, with six decimals, so expected entries are built
    // the same way.
    std::vector<std::string> calls;
};

class RecordingOutput : public Engine::AudioOutput {
public:
    explicit RecordingOutput(OutputLog& log) : log(log) {}
    void Play(size_t sound) override { log.calls.push_back("play " + std::to_string(sound)); }
    void StopAll() override { log.calls.push_back("stop all"); }
    void SetVolume(float volume) override { log.calls.push_back("volume " + std::to_string(volume)); }

private:
    OutputLog& log;
};

class AudioTest : public testing::Test {
protected:
    AudioTest() {
        // The position in this list is the index the output receives: chime 0, knock 1, thud 2.
        audio.Connect({"chime", "knock", "thud"}, std::make_unique<RecordingOutput>(output));
        // Connecting sends the current volume to the output; clearing that entry lets each test
        // start from an empty log.
        output.calls.clear();
    }

    TestSupport::LogCapture log;
    // Declared before audio so that it is destroyed after it, since the connected output keeps a
    // reference to this log.
    OutputLog output;
    Engine::Audio audio;
};

TEST_F(AudioTest, ASoundIsPlayedByItsIndexAndRemembered) {
    audio.Play("thud");
    audio.Play("chime");
    audio.Play("thud");
    EXPECT_THAT(output.calls, ElementsAre("play 2", "play 0", "play 2"));
    EXPECT_THAT(audio.TakeHistory().names, ElementsAre("thud", "chime", "thud"));
}

TEST_F(AudioTest, TheHistoryStartsOverAfterItIsTaken) {
    audio.Play("knock");
    (void)audio.TakeHistory();
    audio.Play("chime");
    EXPECT_THAT(audio.TakeHistory().names, ElementsAre("chime"));
    EXPECT_THAT(audio.TakeHistory().names, IsEmpty());
}

TEST_F(AudioTest, SwitchedOffNothingSoundsAndWhatPlaysStops) {
    audio.Play("knock");
    audio.SetOn(false);
    // While switched off, a sound is neither sent to the output nor remembered, so only the
    // earlier knock is in the history.
    audio.Play("chime");
    audio.PlayButtonSound();
    EXPECT_FALSE(audio.IsOn());
    EXPECT_THAT(output.calls, ElementsAre("play 1", "stop all"));
    EXPECT_THAT(audio.TakeHistory().names, ElementsAre("knock"));

    audio.SetOn(true);
    audio.Play("chime");
    EXPECT_THAT(audio.TakeHistory().names, ElementsAre("chime"));
}

TEST_F(AudioTest, AnUnknownNameIsReportedOnceAndPlaysNothing) {
    audio.Play("trumpet");
    audio.Play("trumpet");
    // Names are matched with their case, so this is a second unknown name with a report of its
    // own.
    audio.Play("Chime");
    EXPECT_THAT(output.calls, IsEmpty());
    EXPECT_THAT(audio.TakeHistory().names, IsEmpty());
    EXPECT_EQ(log.Count("Audio: there is no sound named trumpet."), 1u);
    EXPECT_EQ(log.Count("Audio: there is no sound named Chime."), 1u);
}

TEST_F(AudioTest, TheVolumeIsKeptBetweenSilentAndFull) {
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& [asked, kept] : cases) {
        output.calls.clear();
        audio.SetVolume(asked);
        EXPECT_FLOAT_EQ(audio.Volume(), kept) << asked;
        // The output is sent the clamped value, not the one asked for: 1.7 arrives as 1.0 and -0.2
        // as 0.0.
        EXPECT_THAT(output.calls, ElementsAre("volume " + std::to_string(kept))) << asked;
    }
}

TEST_F(AudioTest, AnOutputConnectedLaterGetsTheVolumeSetBefore) {
    Engine::Audio later;
    // With no output yet the volume is only stored; Connect hands it on.
    later.SetVolume(0.25f);
    OutputLog laterOutput;
    later.Connect({"chime"}, std::make_unique<RecordingOutput>(laterOutput));
    EXPECT_THAT(laterOutput.calls, ElementsAre("volume " + std::to_string(0.25f)));
}

TEST_F(AudioTest, TheButtonSoundIsTheOneTheGameNamed) {
    audio.PlayButtonSound();
    EXPECT_THAT(output.calls, IsEmpty());
    audio.SetButtonSound("knock");
    audio.PlayButtonSound();
    EXPECT_THAT(output.calls, ElementsAre("play 1"));
}

TEST_F(AudioTest, PastItsSizeTheHistoryKeepsTheLatestAndCountsTheRest) {
    // Fills the history exactly, so the two plays after it push out the two oldest knocks and
    // dropped becomes 2.
    for (size_t i = 0; i < Engine::Audio::HISTORY_SIZE; ++i) {
        audio.Play("knock");
    }
    audio.Play("chime");
    audio.Play("thud");
    const Engine::Audio::Played played = audio.TakeHistory();
    ASSERT_EQ(played.names.size(), Engine::Audio::HISTORY_SIZE);
    EXPECT_EQ(played.dropped, 2u);
    EXPECT_EQ(played.names.front(), "knock");
    EXPECT_EQ(played.names[played.names.size() - 2], "chime");
    EXPECT_EQ(played.names.back(), "thud");
    EXPECT_EQ(audio.TakeHistory().dropped, 0u);
}

TEST_F(AudioTest, NamesWithoutAnOutputStillFillTheHistory) {
    Engine::Audio silent;
    // A null output is accepted: the calls below must cope without one, and known names are still
    // remembered.
    silent.Connect({"chime"}, nullptr);
    silent.Play("chime");
    silent.SetOn(false);
    silent.SetVolume(0.5f);
    EXPECT_THAT(silent.TakeHistory().names, ElementsAre("chime"));
}

TEST_F(AudioTest, ConnectingNewSoundsForgetsTheOldOnes) {
    audio.Play("knock");
    OutputLog next;
    // Connecting again replaces the name list and empties the history: the earlier knock is gone
    // from it, the later one is unknown, and bell takes index 0.
    audio.Connect({"bell"}, std::make_unique<RecordingOutput>(next));
    audio.Play("knock");
    audio.Play("bell");
    EXPECT_THAT(next.calls, ElementsAre("volume " + std::to_string(1.0f), "play 0"));
    EXPECT_THAT(audio.TakeHistory().names, ElementsAre("bell"));
}

} // namespace
