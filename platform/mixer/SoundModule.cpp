/*
 * Creates the audio output, directly in the browser build and elsewhere through an entry point
 * looked up in a shared library. A failed lookup or a null from the entry point is logged and
 * handed on as null, so the caller must be ready for no output.
 */
#include "platform/mixer/SoundModule.h"

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/mixer/MixerAudioOutput.h"
#else
#include "engine/app/SharedModule.h"
#endif

namespace Engine::Sdl {

std::unique_ptr<AudioOutput> SoundModule::MakeOutput(const std::filesystem::path& moduleFolder,
                                                     const std::filesystem::path& soundFolder,
                                                     const std::vector<std::string>& names) {
#ifdef __EMSCRIPTEN__
    (void)moduleFolder;
    return std::make_unique<MixerAudioOutput>(soundFolder, names);
#else
    const std::filesystem::path file = moduleFolder / FILE_NAME;
    const SharedModule::Entry found = SharedModule::Find(file, ENTRY_NAME);
    if (found.address == nullptr) {
        Log::Error("Audio: cannot load the sound module " + file.string() + " (" + found.failure +
                   "); the game plays silently.");
        return nullptr;
    }
    // These pointers borrow from the strings in names and hold only as long as those do, which
    // covers the call below.
    std::vector<const char*> cNames;
    cNames.reserve(names.size());
    for (const std::string& name : names) {
        cNames.push_back(name.c_str());
    }
    AudioOutput* output =
        reinterpret_cast<Entry>(found.address)(soundFolder.c_str(), cNames.data(), cNames.size());
    if (output == nullptr) {
        Log::Error("Audio: the sound module could not start; the game plays silently.");
    }
    // Takes over the object that the entry point allocated with new.
    return std::unique_ptr<AudioOutput>(output);
#endif
}

} // namespace Engine::Sdl
