#pragma once

#include "platform/sdl/SdlPointers.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteCatalog.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Sdl {

// A texture of a sprite and the pixel size it was made at. Opaque: every pixel is fully opaque, so it
// may be copied without blending.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
};

// The textures of the catalog's sprites for one SDL renderer. An SVG is rasterised at exactly the pixel
// size it is drawn at, so it stays sharp at any screen size and is copied without scaling, or taken
// from the cache when an earlier run rasterised it; a PNG is loaded once and scaled when drawn.
class SpriteLibrary {
public:
    SpriteLibrary(SDL_Renderer* renderer, SpriteCatalog& catalog, const SpriteCache* cache = nullptr)
        : renderer(renderer), catalog(catalog), cache(cache), textures(catalog.Count()) {}

    SpriteCatalog& Catalog() const { return catalog; }

    // A texture of exactly width x height pixels, or, while the sprite keeps changing size (an
    // animation), one up to a few percent larger that the caller squeezes onto its rectangle. Empty
    // when the sprite is missing, and, while misses are deferred, when it is not rasterised yet.
    SpriteTexture Texture(const std::string& name, int width, int height);
    // The same for a sprite of this library's catalog, found by name once.
    SpriteTexture Texture(const SpriteCatalog::Sprite& sprite, int width, int height);

    // While deferring, a texture not made yet is queued instead of rasterised on the spot, so that a
    // frame's new sprites can be rasterised together on several threads by RasteriseQueued.
    void DeferMisses(bool defer) { deferring = defer; }
    bool HasQueued() const { return !queue.empty(); }
    void RasteriseQueued();

    // Counts frames, which decides when a sprite counts as still changing size.
    void EndFrame() { ++frame; }

    size_t CachedTextureCount() const;
    // Whether a texture of exactly width x height pixels is held (PNGs: any).
    bool Holds(const SpriteCatalog::Sprite& sprite, int width, int height) const;

private:
    struct Sized {
        int width = 0;
        int height = 0;
        TexturePointer texture;
        bool opaque = false;
    };
    struct Textures {
        // Least recently used first.
        std::vector<Sized> sizes;
        uint64_t lastRasterisedFrame = 0;
        bool everRasterised = false;
    };
    // A texture to make: its pixels come from the cache, or rasterised on any thread.
    struct Job {
        const SpriteCatalog::Sprite* sprite = nullptr;
        Textures* textures = nullptr;
        int width = 0;
        int height = 0;
        std::optional<SpriteCache::Entry> kept;
        SurfacePointer surface;
        bool opaque = false;
    };

    SpriteTexture Rasterise(const SpriteCatalog::Sprite& sprite, Textures& textures, int width, int height);
    SpriteTexture LoadPng(const SpriteCatalog::Sprite& sprite, Textures& textures);
    void Queue(const SpriteCatalog::Sprite& sprite, Textures& textures, int width, int height);
    // The slow part, safe on any thread: reads the cache, or rasterises and caches.
    void Prepare(Job& job, bool fromCache = true);
    // On the renderer's thread.
    SpriteTexture Finish(Job& job);
    TexturePointer Unpacked(Job& job);
    // Trims the cache when something was stored, and lets go of the unpacking buffer.
    void AfterMaking();

    SDL_Renderer* renderer;
    SpriteCatalog& catalog;
    const SpriteCache* cache;
    std::atomic<unsigned> storedSinceTrim{0};
    // By the sprite's index; never resized, so jobs may point into it.
    std::vector<Textures> textures;
    std::vector<Job> queue;
    // Cached pixels are unpacked here on their way into a texture.
    std::vector<char> unpacking;
    bool deferring = false;
    uint64_t frame = 0;
};

} // namespace Engine::Sdl
