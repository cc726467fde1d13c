#pragma once

#include "engine/audio/AudioOutput.h"

#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sdl {

// The named sounds of a folder (NAME.wav each, see SoundFolder) loaded once and played through
// SDL_mixer on the default audio device, several at a time. A machine without a working device gets
// one log line and plays silently: the game and its history go on as usual. Built into the sound
// module (SoundModule), so the program itself does not load SDL_mixer.
class MixerAudioOutput : public AudioOutput {
public:
    static constexpr int MIXING_CHANNELS = 16;
    // The rate the game's sounds are made at (tools/generate_sounds.py): loading them then needs no
    // resampling, which took longer than all the rest of start-up. The system mixes it up to the
    // device's own rate.
    static constexpr int SAMPLE_RATE = 22050;
    // About 12 ms at the sample rate: a note answers the key without a noticeable lag.
    static constexpr int BUFFER_SAMPLES = 256;

    // A sound's index is its place in names.
    MixerAudioOutput(const std::filesystem::path& folder, const std::vector<std::string>& names);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // Whether a device was opened: false means silent.
    [[nodiscard]] bool HasDevice() const { return deviceOpen; }

    void Play(size_t sound) override;
    void StopAll() override;
    void SetVolume(float volume) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    bool OpenDevice();

    // One per name; null where the file could not be loaded or there is no device.
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    bool deviceOpen = false;
};

} // namespace Engine::Sdl
