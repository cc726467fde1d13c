#include "platform/sdl/SpriteLibrary.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {

// Enough sizes for a sprite drawn on the world and on a canvas at once, or animated in scale,
// without keeping every size it ever passed through.
constexpr size_t MAX_SIZES_PER_SPRITE = 6;
// Larger rasterisations are refused: a runaway scale must not exhaust memory.
constexpr int MAX_RASTER_SIDE = 4096;
// How much larger than asked a cached rasterisation may be and still be used.
constexpr double REUSE_UP_TO = 1.08;

SpriteTexture Describe(SDL_Texture* texture) {
    SpriteTexture result{texture, 0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &result.width, &result.height);
    return result;
}

} // namespace

SpriteTexture SpriteLibrary::Texture(const std::string& name, int width, int height) {
    const SpriteCatalog::Sprite* sprite = catalog.Find(name);
    if (sprite == nullptr) {
        return {};
    }
    Sizes& sizes = textures[name];
    return sprite->isSvg ? Rasterise(*sprite, sizes, width, height) : LoadPng(*sprite, sizes);
}

SpriteTexture SpriteLibrary::LoadPng(const SpriteCatalog::Sprite& sprite, Sizes& sizes) {
    if (sizes.empty()) {
        TexturePointer texture(IMG_LoadTexture(renderer, sprite.file.string().c_str()));
        if (!texture) {
            return {};
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        sizes.emplace_back(sprite.naturalSize.x, std::move(texture));
    }
    return Describe(sizes.front().second.get());
}

SurfacePointer SpriteLibrary::Cropped(SDL_Surface& surface, int width, int height) {
    SurfacePointer cropped(SDL_CreateRGBSurfaceWithFormat(
        0, std::min(surface.w, width), std::min(surface.h, height), 32, surface.format->format));
    if (cropped) {
        SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(&surface, nullptr, cropped.get(), nullptr);
    }
    return cropped;
}

SpriteTexture SpriteLibrary::Rasterise(const SpriteCatalog::Sprite& sprite, Sizes& sizes, int width,
                                       int height) {
    // The rasteriser keeps the aspect ratio, so rasterise at the scale of the axis that needs the
    // most pixels and let the draw squeeze the other one.
    const double scale = std::max(static_cast<double>(width) / sprite.naturalSize.x,
                                  static_cast<double>(height) / sprite.naturalSize.y);
    const int pixelWidth =
        std::clamp(static_cast<int>(std::ceil(sprite.naturalSize.x * scale - 1e-6)), 1, MAX_RASTER_SIDE);
    const int pixelHeight =
        std::clamp(static_cast<int>(std::ceil(sprite.naturalSize.y * scale - 1e-6)), 1, MAX_RASTER_SIDE);
    // A sprite growing or shrinking in an animation would need a new size every frame; a texture up to
    // a few percent larger is drawn slightly squeezed instead, so only every few steps rasterise.
    auto cached = sizes.end();
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        const bool fits = it->first >= pixelWidth && it->first <= pixelWidth * REUSE_UP_TO;
        if (fits && (cached == sizes.end() || it->first < cached->first)) {
            cached = it;
        }
    }
    if (cached != sizes.end()) {
        std::rotate(cached, cached + 1, sizes.end());
        return Describe(sizes.back().second.get());
    }
    SDL_RWops* source = SDL_RWFromConstMem(sprite.svgText.data(), static_cast<int>(sprite.svgText.size()));
    SurfacePointer surface(IMG_LoadSizedSVG_RW(source, pixelWidth, pixelHeight));
    SDL_RWclose(source);
    if (!surface) {
        return {};
    }
    // The loader may round its surface up by a pixel and leave that edge empty; tiles laid end to
    // end would show it as a seam.
    if (surface->w > pixelWidth || surface->h > pixelHeight) {
        surface = Cropped(*surface, pixelWidth, pixelHeight);
        if (!surface) {
            return {};
        }
    }
    TexturePointer texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) {
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (sizes.size() >= MAX_SIZES_PER_SPRITE) {
        sizes.erase(sizes.begin());
    }
    sizes.emplace_back(pixelWidth, std::move(texture));
    return Describe(sizes.back().second.get());
}

size_t SpriteLibrary::CachedTextureCount() const {
    size_t count = 0;
    for (const auto& [name, sizes] : textures) {
        count += sizes.size();
    }
    return count;
}

} // namespace Engine::Sdl
