#pragma once

#include "platform/sdl/SdlPointers.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine::Sdl {

// How much of a sprite's edge keeps its size when the sprite is stretched (nine-slice), in the
// sprite's own pixels. An SVG declares it with a data-slice="left top right bottom" (or one value)
// attribute on its root element; zero everywhere means the sprite simply stretches.
struct SpriteSlice {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsSliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// A texture of a sprite and the pixel size it was made at.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Named sprites for one SDL renderer. A sprite's name is its file's name without extension, found
// anywhere under the sprite folder (SVG or PNG). An SVG is rasterised once per pixel size it is
// needed at, so it stays sharp at any screen size; a PNG is loaded once and scaled when drawn.
// A missing or broken sprite is logged once and then drawn as nothing.
class SpriteLibrary {
public:
    SpriteLibrary(SDL_Renderer* renderer, const std::filesystem::path& spriteFolder);

    bool Has(const std::string& name) const { return files.contains(name); }

    // The sprite's size in its own pixels (an SVG's width and height), or nothing when it is missing.
    std::optional<SDL_Point> NaturalSize(const std::string& name);
    SpriteSlice Slice(const std::string& name);

    // A texture at least width x height pixels on the sprite's tighter axis (aspect kept; the caller
    // stretches it onto its rectangle). Empty when the sprite is missing.
    SpriteTexture Texture(const std::string& name, int width, int height);

    size_t CachedTextureCount() const;

private:
    struct Entry {
        std::filesystem::path file;
        bool isSvg = false;
        bool loaded = false;
        bool broken = false;
        std::string svgText;
        SDL_Point naturalSize{0, 0};
        SpriteSlice slice;
        // Rasterisations by pixel width, least recently used first.
        std::vector<std::pair<int, TexturePointer>> textures;
    };

    Entry* Find(const std::string& name);
    bool Load(Entry& entry, const std::string& name);
    SpriteTexture Rasterise(Entry& entry, int width, int height);
    void ReportMissing(const std::string& name, const std::string& reason);

    SDL_Renderer* renderer;
    std::map<std::string, Entry> files;
    std::set<std::string> reported;
};

} // namespace Engine::Sdl
