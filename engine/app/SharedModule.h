#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// One of the game's own shared modules: parts kept out of the program so that the libraries only
// they need are not loaded before the first frame. A module once opened stays loaded for the rest of
// the process, as what it made may outlive whoever asked for it. Any thread may open one.
class SharedModule {
public:
    struct Entry {
        // Null when the file is missing, cannot be loaded or lacks the entry point.
        void* address = nullptr;
        std::string failure;
    };

    // The entry point named entryName of the module file.
    static Entry Find(const std::filesystem::path& file, const char* entryName);

    // The folder of the running program, where its modules lie: taken from the program itself, not
    // from the environment or the current folder, so nothing else is loaded in their place.
    static std::filesystem::path ProgramFolder();
};

} // namespace Engine
