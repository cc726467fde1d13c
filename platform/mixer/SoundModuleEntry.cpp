// The sound module's one entry point (see SoundModule).
#include "platform/mixer/MixerAudioOutput.h"
#include "platform/mixer/SoundModule.h"

#include <type_traits>

// Exceptions derived from std::exception end here as null instead of crossing the C interface. The
// caller owns the result.
extern "C" __attribute__((visibility("default"))) Engine::AudioOutput*
zintra_make_sound_output(const char* folder, const char* const* names, size_t count) {
    try {
        return new Engine::Sdl::MixerAudioOutput(folder, std::vector<std::string>(names, names + count));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The loader casts a bare address to Entry, so only this check ties the two signatures together.
static_assert(std::is_same_v<decltype(&zintra_make_sound_output), Engine::Sdl::SoundModule::Entry>);
