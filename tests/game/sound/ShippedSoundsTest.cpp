// The sound files the game ships: one for every cue the game plays, each short and quiet.
#include "game/sound/SoundCues.h"
#include "tests/common/TestAssets.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Zintra::SoundCues;

// The longest sound (the trophy's fanfare) ends well before the trophy screen's tap.
constexpr double LONGEST_SECONDS = 2.5;
// Half of full scale: several sounds at once still mix without clipping, and none is loud.
constexpr int LOUDEST_SAMPLE = 32768 / 2;

std::vector<std::string_view> EveryCue() {
    std::vector<std::string_view> cues(SoundCues::DIGIT_NOTES.begin(), SoundCues::DIGIT_NOTES.end());
    cues.insert(cues.end(), {SoundCues::MISTAKE, SoundCues::FALL, SoundCues::FLAG_TICK, SoundCues::CLICK,
                             SoundCues::FINISH, SoundCues::RECORD, SoundCues::UFO, SoundCues::RUNNING_BEAR,
                             SoundCues::POPUP_BEAR});
    return cues;
}

TEST(ShippedSounds, EveryCueHasAShortQuietMonoRecording) {
    for (std::string_view cue : EveryCue()) {
        const std::string file =
            (TestSupport::AssetDirectory() / "sounds" / (std::string(cue) + ".wav")).string();
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(file.c_str(), &spec, &buffer, &length), nullptr)
            << file << ": " << SDL_GetError();
        ASSERT_EQ(spec.format, AUDIO_S16LSB) << cue;
        EXPECT_EQ(spec.channels, 1) << cue;
        const size_t samples = length / sizeof(std::int16_t);
        EXPECT_GT(samples, 0u) << cue;
        EXPECT_LE(static_cast<double>(samples) / spec.freq, LONGEST_SECONDS) << cue;
        const auto* pcm = reinterpret_cast<const std::int16_t*>(buffer);
        int loudest = 0;
        for (size_t i = 0; i < samples; ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(pcm[i])));
        }
        EXPECT_LT(loudest, LOUDEST_SAMPLE) << cue;
        EXPECT_GT(loudest, LOUDEST_SAMPLE / 8) << cue << " is too quiet to hear";
        SDL_FreeWAV(buffer);
    }
}

} // namespace
