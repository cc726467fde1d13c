/*
 * Lists the sounds in one folder by file name without extension, sorted because directory order is
 * unspecified.
 */
#include "engine/audio/SoundFolder.h"

#include "engine/Log.h"

#include <algorithm>

namespace Engine {

std::vector<std::string> SoundFolder::Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // Opening and stepping report through error, so a failure ends the loop without throwing, and
    // names found before it are still returned.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == EXTENSION) {
            names.push_back(entry->path().stem().string());
        }
    }
    if (error) {
        Log::Warning("Audio: cannot read the sound folder " + folder.string() + ": " + error.message() + ".");
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Engine
