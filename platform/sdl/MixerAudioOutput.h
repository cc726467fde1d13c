#pragma once

#include "engine/audio/AudioOutput.h"

#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sdl {

// The sounds of a folder (every NAME.wav, known as NAME) loaded once and played through SDL_mixer
// on the default audio device, several at a time. A machine without a working device gets one log
// line and plays silently: the names are still listed, so the game and its history go on as usual.
class MixerAudioOutput : public AudioOutput {
public:
    static constexpr int MIXING_CHANNELS = 16;
    // The rate the game's sounds are made at (tools/generate_sounds.py): loading them then needs no
    // resampling, which took longer than all the rest of start-up. The system mixes it up to the
    // device's own rate.
    static constexpr int SAMPLE_RATE = 22050;
    // About 12 ms at the sample rate: a note answers the key without a noticeable lag.
    static constexpr int BUFFER_SAMPLES = 256;

    explicit MixerAudioOutput(const std::filesystem::path& folder);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // Sorted, so a sound's index does not depend on the order the folder lists its files.
    [[nodiscard]] const std::vector<std::string>& Names() const { return names; }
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

    std::vector<std::string> names;
    // One per name; null where the file could not be loaded or there is no device.
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    bool deviceOpen = false;
};

} // namespace Engine::Sdl
