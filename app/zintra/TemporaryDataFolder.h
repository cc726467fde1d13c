#pragma once

#include <filesystem>

namespace Zintra::App {

// A fresh, private folder under the system's temporary folder, removed with everything in it when
// this object goes. Runs that only look at the game (window captures) save there, so they leave
// the player's own records and launch count alone.
class TemporaryDataFolder {
public:
    // Throws std::system_error when no folder can be made.
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace Zintra::App
