#pragma once

#include "platform/sdl/SdlPointers.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine::Sdl {

// Rasterised sprites kept on disk from one run to the next, so a start draws what an earlier run
// already rasterised without rasterising it again. An entry is found by its key: the sprite's file,
// that file's modification time and size, and the pixel size; an edited file or another size is
// simply another key. A file that is missing, broken, cut short or of another key counts as absent
// and is rewritten whole by the next Store. Load and Store may run on several threads at once, and
// several games may share the folder: entries appear by renaming, never half written.
class SpriteCache {
public:
    // Compressed, a screen's worth of sprites takes a few hundred KB.
    static constexpr std::uintmax_t DEFAULT_SIZE_LIMIT = 32 * 1024 * 1024;

    struct Key {
        std::filesystem::path file;
        std::filesystem::file_time_type modified;
        std::uintmax_t fileSize = 0;
        int width = 0;
        int height = 0;
    };

    // Makes the folder; a folder that cannot be made leaves the cache unused (Usable() is false).
    explicit SpriteCache(std::filesystem::path folder, std::uintmax_t sizeLimit = DEFAULT_SIZE_LIMIT);

    // $XDG_CACHE_HOME/zintra/sprites, else ~/.cache/zintra/sprites; empty without a home folder.
    static std::filesystem::path DefaultFolder();

    bool Usable() const { return usable; }
    const std::filesystem::path& Folder() const { return folder; }

    // An entry read from disk, its pixels still packed.
    struct Entry {
        std::uint32_t format = 0;
        bool opaque = false;
        std::string bytes;
        size_t pixelsAt = 0;
    };
    // Empty when there is no entry for the key, or it is not one of ours. A hit counts as a use for Trim.
    std::optional<Entry> Read(const Key& key) const;
    // Unpacks the key's width x height pixels into rows of exactly that width; false when damaged.
    static bool Unpack(const Key& key, const Entry& entry, void* pixels);
    // Read and Unpack into a surface of the entry's format; null when absent or damaged.
    SurfacePointer Load(const Key& key) const;
    // A 32-bit surface of the key's size, and whether it is opaque; false when it could not be written.
    bool Store(const Key& key, SDL_Surface& surface, bool opaque) const;
    // Removes the least recently used entries while the folder holds more than the size limit.
    void Trim() const;

private:
    static std::string KeyText(const Key& key);
    std::filesystem::path EntryFile(const std::string& keyText) const;

    std::filesystem::path folder;
    std::uintmax_t sizeLimit;
    bool usable = false;
};

} // namespace Engine::Sdl
