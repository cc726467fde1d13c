#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// The sounds of a folder: every NAME.wav, known as NAME.
class SoundFolder {
public:
    static constexpr const char* EXTENSION = ".wav";

    // Sorted, so a sound's index does not depend on the order the folder lists its files. An
    // unreadable folder is logged and gives none.
    static std::vector<std::string> Names(const std::filesystem::path& folder);
    static std::filesystem::path File(const std::filesystem::path& folder, const std::string& name) {
        return folder / (name + EXTENSION);
    }
};

} // namespace Engine
