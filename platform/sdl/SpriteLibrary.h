#pragma once

#include "platform/sdl/SdlPointers.h"
#include "platform/sdl/SpriteCatalog.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Sdl {

// A texture of a sprite and the pixel size it was made at.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// The textures of the catalog's sprites for one SDL renderer. An SVG is rasterised once per pixel size
// it is needed at, so it stays sharp at any screen size; a PNG is loaded once and scaled when drawn.
class SpriteLibrary {
public:
    SpriteLibrary(SDL_Renderer* renderer, SpriteCatalog& catalog) : renderer(renderer), catalog(catalog) {}

    SpriteCatalog& Catalog() const { return catalog; }

    // A texture at least width x height pixels on the sprite's tighter axis (aspect kept; the caller
    // stretches it onto its rectangle). Empty when the sprite is missing.
    SpriteTexture Texture(const std::string& name, int width, int height);

    size_t CachedTextureCount() const;

private:
    // Textures of one sprite by pixel width, least recently used first.
    using Sizes = std::vector<std::pair<int, TexturePointer>>;

    SpriteTexture Rasterise(const SpriteCatalog::Sprite& sprite, Sizes& sizes, int width, int height);
    // The top-left WIDTHxHEIGHT of a surface, pixels copied as they are (alpha included).
    static SurfacePointer Cropped(SDL_Surface& surface, int width, int height);
    SpriteTexture LoadPng(const SpriteCatalog::Sprite& sprite, Sizes& sizes);

    SDL_Renderer* renderer;
    SpriteCatalog& catalog;
    std::map<std::string, Sizes> textures;
};

} // namespace Engine::Sdl
