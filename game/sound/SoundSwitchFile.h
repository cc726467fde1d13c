#pragma once

#include <filesystem>

namespace Zintra {

// The sound switch as it is kept across launches: a small file of its own in the data folder,
// {"on": true}. A missing file means on; a file that cannot be read is logged and means on too,
// and the next change writes a good one.
class SoundSwitchFile {
public:
    static constexpr const char* FILE_NAME = "sound.json";

    explicit SoundSwitchFile(std::filesystem::path dataFolder);

    [[nodiscard]] bool Load() const;
    // Replaces the file in one step; a failure is logged and the switch stays as set for this run.
    void Save(bool on) const;

private:
    std::filesystem::path folder;
};

} // namespace Zintra
