#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvalis::Serialization {

using Bytes = std::vector<std::uint8_t>;

// Whole-file access to the application's persistent data folder. A file is
// addressed as the folder, "/", then the name exactly as given: no sub-folder is
// made and no extension added.
//
// A write replaces its file atomically (a temporary file beside it, flushed to
// disk, then renamed over it), so a crash mid-save leaves the old file or the new
// one, never a torn one. Reads of a missing file give nothing; every other
// failure throws std::system_error naming the file.
class PersistentDataFolder {
public:
    explicit PersistentDataFolder(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder; }
    std::string GetFilePath(const std::string& fileName) const;

    bool Exists(const std::string& fileName) const;
    std::optional<Bytes> ReadBytes(const std::string& fileName) const;
    std::optional<std::string> ReadText(const std::string& fileName) const;
    void WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) const;
    void WriteText(const std::string& fileName, std::string_view text) const;
    // Writes a file that must not replace another: false, and nothing written, when the name is
    // taken. The name is claimed before the bytes go in the same way as WriteBytes.
    [[nodiscard]] bool WriteNewBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) const;

private:
    std::filesystem::path folder;
};

} // namespace Orvalis::Serialization
