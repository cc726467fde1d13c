/*
 * Loads a list of sounds through SDL_mixer and plays them by index. The constructor opens the
 * device first and records the outcome in deviceOpen, which decides whether files are loaded and
 * whether the later calls and the destructor touch the mixer.
 */
#include "platform/mixer/MixerAudioOutput.h"

#include "engine/Log.h"
#include "engine/audio/SoundFolder.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

MixerAudioOutput::MixerAudioOutput(const std::filesystem::path& folder,
                                   const std::vector<std::string>& names) {
    deviceOpen = OpenDevice();
    for (const std::string& name : names) {
        const std::filesystem::path file = SoundFolder::File(folder, name);
        Mix_Chunk* chunk = nullptr;
        if (deviceOpen) {
            chunk = Mix_LoadWAV(file.string().c_str());
            if (chunk == nullptr) {
                Log::Error("Audio: cannot load " + file.string() + ": " + Mix_GetError());
            }
        }
        // Failed loads are stored as null too, or the sounds after them would move to a wrong
        // index.
        chunks.emplace_back(chunk);
    }
}

bool MixerAudioOutput::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                     "); the game plays silently.");
        return false;
    }
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() +
                     "); the game plays silently.");
        // Undoes the initialisation here, because the destructor returns early without a device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MIXING_CHANNELS);
    return true;
}

MixerAudioOutput::~MixerAudioOutput() {
    if (!deviceOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    // The chunks must be freed while the mixer is still open; left to the member's own
    // destruction, they would go after Mix_CloseAudio.
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::Play(size_t sound) {
    if (sound >= chunks.size() || chunks[sound] == nullptr) {
        return;
    }
    // With every channel busy the newest sound is the one left out: the busy ones end soon.
    Mix_PlayChannel(-1, chunks[sound].get(), 0);
}

void MixerAudioOutput::StopAll() {
    if (deviceOpen) {
        Mix_HaltChannel(-1);
    }
}

void MixerAudioOutput::SetVolume(float volume) {
    if (deviceOpen) {
        // Scales 0 to 1 onto the mixer's range of 0 to 128, so 0.5 becomes 64.
        Mix_Volume(-1, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

} // namespace Engine::Sdl
