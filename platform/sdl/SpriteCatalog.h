#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace Engine::Sdl {

// How much of a sprite's edge keeps its size when the sprite is stretched (nine-slice), in the
// sprite's own pixels. An SVG declares it with a data-slice="left top right bottom" (or one value)
// attribute on its root element; zero everywhere means the sprite simply stretches.
struct SpriteSlice {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsSliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// The sprite files of the game, found by name: a sprite's name is its file's name without extension,
// anywhere under the sprite folder (SVG or PNG). Knows each sprite's own size without any renderer, so
// layout is the same whether or not a frame is ever drawn. A missing or unreadable sprite is logged
// once; after that it is simply absent.
class SpriteCatalog {
public:
    explicit SpriteCatalog(const std::filesystem::path& spriteFolder);
    SpriteCatalog(const SpriteCatalog&) = delete;
    SpriteCatalog& operator=(const SpriteCatalog&) = delete;

    bool Has(const std::string& name) const { return entries.contains(name); }
    size_t Count() const { return entries.size(); }

    struct Sprite {
        std::filesystem::path file;
        // As the file was when it was read: rasterisations kept between runs are told apart by them.
        std::filesystem::file_time_type modified;
        std::uintmax_t fileSize = 0;
        bool isSvg = false;
        std::string svgText; // the document, for SVG sprites
        SDL_Point naturalSize{0, 0};
        SpriteSlice slice;
        // Set when every pixel of the sprite is this colour at any size (see SvgRasteriser::FlatColour).
        std::optional<SDL_Color> flatColour;
        // Its place among the catalog's Count() sprites, for tables kept per sprite.
        size_t index = 0;
    };
    // Null when the sprite is missing or unreadable.
    const Sprite* Find(const std::string& name);
    std::optional<SDL_Point> NaturalSize(const std::string& name);

private:
    struct Entry {
        Sprite sprite;
        bool loaded = false;
        bool broken = false;
    };

    bool Load(Entry& entry, const std::string& name);
    void ReportMissing(const std::string& name, const std::string& reason);

    std::unordered_map<std::string, Entry> entries;
    Entry* lastFound = nullptr;
    std::string lastFoundName;
    std::set<std::string> reported;
};

} // namespace Engine::Sdl
