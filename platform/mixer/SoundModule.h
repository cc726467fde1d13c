#pragma once

#include "engine/audio/AudioOutput.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sdl {

// The sound module beside the program: MixerAudioOutput with SDL_mixer and the many libraries it
// brings, loaded once the game runs instead of when the program starts. (The browser build has the
// mixer built in.)
class SoundModule {
public:
    static constexpr const char* FILE_NAME = "zintra-sound.so";
    static constexpr const char* ENTRY_NAME = "zintra_make_sound_output";
    // The module's entry point: the mixer for count sounds of the folder, by name; null if it failed.
    using Entry = AudioOutput* (*)(const char* folder, const char* const* names, size_t count);

    // The mixer of these sounds of soundFolder, made by the module in moduleFolder; null, with the
    // reason logged, when the module cannot be loaded. Slow: it loads libraries and opens the device.
    static std::unique_ptr<AudioOutput> MakeOutput(const std::filesystem::path& moduleFolder,
                                                   const std::filesystem::path& soundFolder,
                                                   const std::vector<std::string>& names);
};

} // namespace Engine::Sdl
