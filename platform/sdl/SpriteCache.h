#pragma once

#include "platform/sdl/SdlPointers.h"

#include <cstdint>
#include <filesystem>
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

    // Null when there is no usable entry for the key. A hit counts as a use for Trim.
    SurfacePointer Load(const Key& key) const;
    // A 32-bit surface of the key's size; false when it could not be written.
    bool Store(const Key& key, SDL_Surface& surface) const;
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
