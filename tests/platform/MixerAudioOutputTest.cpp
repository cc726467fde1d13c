// The mixer on SDL's dummy audio driver (set for every test program), and on a driver that
// cannot open, as on a machine without a sound device; built in, and made by the sound module.
#include "platform/mixer/MixerAudioOutput.h"

#include "engine/audio/SoundFolder.h"
#include "platform/mixer/SoundModule.h"

#include "tests/common/LogCapture.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDirectory.h"
#include "tests/common/TestModules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

// Shifts out the lowest byte first, as WAV needs, whatever the byte order of the machine. 22050 is
// 0x5622, so with two bytes it puts 0x22, then 0x56.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Half a second of a quiet 440 Hz tone: 16-bit mono PCM at 22050 Hz.
void WriteTone(const std::filesystem::path& file) {
    constexpr std::uint32_t RATE = 22050;
    constexpr std::uint32_t SAMPLES = RATE / 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, and 11025 samples of 2 bytes bring it to 22086.
    PutLittleEndian(out, 36 + SAMPLES * 2, 4);
    out << "WAVEfmt ";
    // The format chunk is 16 bytes long and its fields have a fixed order: PCM, one channel,
    // sample rate, bytes per second, bytes per sample frame, bits per sample.
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, RATE, 4);
    PutLittleEndian(out, RATE * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out << "data";
    PutLittleEndian(out, SAMPLES * 2, 4);
    for (std::uint32_t i = 0; i < SAMPLES; ++i) {
        const double value = 0.2 * std::sin(2.0 * M_PI * 440.0 * i / RATE);
        // Going through int16_t first keeps the two's complement form of negative samples, whose
        // low two bytes are then written. The peak is about 6553 of 32767.
        PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value * 32767.0)), 2);
    }
}

using TestSupport::ScopedEnvironment;

// Each test gets a fresh folder with two sounds and a text file that must not count as one. Play
// takes an index into Names(), which is sorted: chime is 0 and knock is 1, and a test that adds
// broken moves them to 1 and 2.
class MixerAudioOutputTest : public testing::Test {
protected:
    MixerAudioOutputTest() {
        WriteTone(folder.Path() / "knock.wav");
        WriteTone(folder.Path() / "chime.wav");
        std::ofstream(folder.Path() / "notes.txt") << "not a sound";
    }

    std::vector<std::string> Names() const { return Engine::SoundFolder::Names(folder.Path()); }

    // Declared first, so it captures from before the folder is made until after the folder is
    // gone.
    TestSupport::LogCapture log;
    TestSupport::TempDirectory folder;
};

TEST_F(MixerAudioOutputTest, SoundsPlayTogetherUntilStopped) {
    Engine::Sdl::MixerAudioOutput mixer(folder.Path(), Names());
    EXPECT_TRUE(mixer.HasDevice());
    mixer.Play(0);
    mixer.Play(1);
    // The same sound again takes a channel of its own instead of restarting the first, hence three
    // playing. The tones last half a second, long enough to be still playing when counted.
    mixer.Play(1);
    EXPECT_EQ(Mix_Playing(-1), 3);
    mixer.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioOutputTest, TheVolumeGoesToEveryChannel) {
    Engine::Sdl::MixerAudioOutput mixer(folder.Path(), Names());
    // The factor scales SDL_mixer's maximum of 128, so 0.5 gives 64, and 3.0 is held at 128.
    const std::vector<std::pair<float, int>> cases = {
        {1.0f, MIX_MAX_VOLUME}, {0.5f, 64}, {0.0f, 0}, {3.0f, 128}};
    for (const auto& [volume, channelVolume] : cases) {
        mixer.SetVolume(volume);
        // A volume of -1 asks without changing anything, and channel -1 gives the average over the
        // channels.
        EXPECT_EQ(Mix_Volume(-1, -1), channelVolume) << volume;
    }
}

TEST_F(MixerAudioOutputTest, ABrokenFileIsLoggedAndStaysSilentWhileTheOthersPlay) {
    // Must be written before the mixer is made, since the mixer is given the list of names at
    // construction.
    std::ofstream(folder.Path() / "broken.wav") << "RIFF, but nothing after it";
    Engine::Sdl::MixerAudioOutput mixer(folder.Path(), Names());
    ASSERT_THAT(Names(), ElementsAre("broken", "chime", "knock"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    // Finding the text at position 0 means the line starts with it; what follows, the reason, is
    // left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio: cannot load " + (folder.Path() / "broken.wav").string(), 0),
              0u);
    // The broken file keeps its index, so the sounds after it are not shifted: 0 takes no channel,
    // while 2 still plays knock.
    mixer.Play(0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    mixer.Play(2);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioOutputTest, WithoutASoundDeviceItSaysSoOnceAndPlaysSilently) {
    // Has to be set before the mixer opens the device, and is put back when the test ends.
    const ScopedEnvironment noDevice("SDL_AUDIODRIVER", "no-such-driver");
    Engine::Sdl::MixerAudioOutput mixer(folder.Path(), Names());
    EXPECT_FALSE(mixer.HasDevice());
    mixer.Play(0);
    mixer.SetVolume(0.5f);
    mixer.StopAll();
    // Still one line after Play, SetVolume and StopAll: the warning is not repeated by later
    // calls.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("the game plays silently"), std::string::npos);
}

// The module's mixer is the same library's: it plays, and its log lines reach the program's log.
TEST_F(MixerAudioOutputTest, TheSoundModuleMakesAMixerThatPlaysAndLogsHere) {
    std::ofstream(folder.Path() / "broken.wav") << "RIFF, but nothing after it";
    auto mixer = Engine::Sdl::SoundModule::MakeOutput(TestSupport::ModuleFolder(), folder.Path(), Names());
    ASSERT_NE(mixer, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio: cannot load " + (folder.Path() / "broken.wav").string(), 0),
              0u);
    mixer->Play(2);
    mixer->Play(1);
    mixer->Play(0);
    // Three calls but two channels, because index 0 is the broken file.
    EXPECT_EQ(Mix_Playing(-1), 2);
    mixer->SetVolume(0.5f);
    EXPECT_EQ(Mix_Volume(-1, -1), 64);
    mixer->StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioOutputTest, WithoutTheSoundModuleThereIsNoMixerAndTheLogSaysWhy) {
    // The sound folder is passed as the module folder too; it holds no module, so loading fails.
    EXPECT_EQ(Engine::Sdl::SoundModule::MakeOutput(folder.Path(), folder.Path(), Names()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("cannot load the sound module " +
                                       (folder.Path() / Engine::Sdl::SoundModule::FILE_NAME).string()),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("the game plays silently"), std::string::npos);
}

} // namespace
