#include "platform/sdl/SpriteLibrary.h"

#include "platform/sdl/ParallelWork.h"
#include "platform/sdl/SvgRasteriser.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>

namespace Engine::Sdl {

namespace {

// Enough sizes for a sprite drawn on the world and on a canvas at once, or animated in scale,
// without keeping every size it ever passed through.
constexpr size_t MAX_SIZES_PER_SPRITE = 6;
// Larger rasterisations are refused: a runaway scale must not exhaust memory.
constexpr int MAX_RASTER_SIDE = 4096;
// How much larger than asked a texture may be and still be used while the sprite changes size.
constexpr double REUSE_UP_TO = 1.08;
// A sprite rasterised this recently is taken to be changing size (an animation): it reuses a
// texture a little larger instead of rasterising every frame. Half a second at 60 frames a second.
constexpr uint64_t CHANGING_FOR_FRAMES = 30;
// Rasterising is bound by memory as much as by arithmetic; more threads than this gain little.
constexpr size_t MAX_RASTER_THREADS = 8;

SpriteTexture Describe(SDL_Texture* texture, bool opaque) {
    SpriteTexture result{texture, 0, 0, opaque};
    SDL_QueryTexture(texture, nullptr, nullptr, &result.width, &result.height);
    return result;
}

} // namespace

SpriteTexture SpriteLibrary::Texture(const std::string& name, int width, int height) {
    const SpriteCatalog::Sprite* sprite = catalog.Find(name);
    if (sprite == nullptr) {
        return {};
    }
    auto found = textures.find(name);
    if (found == textures.end()) {
        found = textures.emplace(name, Textures{}).first;
    }
    return sprite->isSvg ? Rasterise(*sprite, found->second, width, height) : LoadPng(*sprite, found->second);
}

SpriteTexture SpriteLibrary::LoadPng(const SpriteCatalog::Sprite& sprite, Textures& sprites) {
    if (sprites.sizes.empty()) {
        TexturePointer texture(IMG_LoadTexture(renderer, sprite.file.string().c_str()));
        if (!texture) {
            return {};
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        sprites.sizes.push_back({sprite.naturalSize.x, sprite.naturalSize.y, std::move(texture), false});
    }
    return Describe(sprites.sizes.front().texture.get(), false);
}

SpriteTexture SpriteLibrary::Rasterise(const SpriteCatalog::Sprite& sprite, Textures& sprites, int width,
                                       int height) {
    width = std::clamp(width, 1, MAX_RASTER_SIDE);
    height = std::clamp(height, 1, MAX_RASTER_SIDE);
    std::vector<Sized>& sizes = sprites.sizes;
    auto use = [&sizes](std::vector<Sized>::iterator chosen) {
        std::rotate(chosen, chosen + 1, sizes.end());
        return Describe(sizes.back().texture.get(), sizes.back().opaque);
    };
    const auto exact = std::find_if(sizes.begin(), sizes.end(), [width, height](const Sized& sized) {
        return sized.width == width && sized.height == height;
    });
    if (exact != sizes.end()) {
        return use(exact);
    }
    // While a sprite grows or shrinks it would need a new size every frame; a texture up to a few
    // percent larger is drawn slightly squeezed instead, and once it settles it gets its exact size.
    if (sprites.everRasterised && frame - sprites.lastRasterisedFrame < CHANGING_FOR_FRAMES) {
        auto near = sizes.end();
        for (auto it = sizes.begin(); it != sizes.end(); ++it) {
            const bool fits = it->width >= width && it->width <= width * REUSE_UP_TO &&
                              it->height >= height && it->height <= height * REUSE_UP_TO;
            if (fits && (near == sizes.end() || it->width < near->width)) {
                near = it;
            }
        }
        if (near != sizes.end()) {
            return use(near);
        }
    }
    if (deferring) {
        Queue(sprite, sprites, width, height);
        return {};
    }
    SpriteTexture made = Keep(sprites, width, height, Pixels(sprite, width, height));
    TrimCacheAfterStores();
    return made;
}

SpriteTexture SpriteLibrary::Keep(Textures& sprites, int width, int height, SurfacePointer surface) {
    sprites.lastRasterisedFrame = frame;
    sprites.everRasterised = true;
    if (!surface) {
        return {};
    }
    TexturePointer texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) {
        return {};
    }
    const bool opaque = SvgRasteriser::IsOpaque(*surface);
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sprites.sizes.size() >= MAX_SIZES_PER_SPRITE) {
        sprites.sizes.erase(sprites.sizes.begin());
    }
    sprites.sizes.push_back({width, height, std::move(texture), opaque});
    return Describe(sprites.sizes.back().texture.get(), opaque);
}

void SpriteLibrary::Queue(const SpriteCatalog::Sprite& sprite, Textures& sprites, int width, int height) {
    const bool queued = std::any_of(queue.begin(), queue.end(), [&](const Job& job) {
        return job.textures == &sprites && job.width == width && job.height == height;
    });
    if (!queued) {
        queue.push_back({&sprite, &sprites, width, height, nullptr});
    }
}

SurfacePointer SpriteLibrary::Pixels(const SpriteCatalog::Sprite& sprite, int width, int height) {
    if (cache == nullptr) {
        return SvgRasteriser::Rasterise(sprite.svgText, width, height);
    }
#ifdef __EMSCRIPTEN__
    // The page is given no cache (see RenderingServices).
    return SvgRasteriser::Rasterise(sprite.svgText, width, height);
#else
    const SpriteCache::Key key{sprite.file, sprite.modified, sprite.fileSize, width, height};
    if (SurfacePointer kept = cache->Load(key)) {
        return kept;
    }
    SurfacePointer surface = SvgRasteriser::Rasterise(sprite.svgText, width, height);
    if (surface && cache->Store(key, *surface)) {
        ++storedSinceTrim;
    }
    return surface;
#endif
}

void SpriteLibrary::TrimCacheAfterStores() {
    if (cache == nullptr || storedSinceTrim.exchange(0) == 0) {
        return;
    }
#ifndef __EMSCRIPTEN__
    cache->Trim();
#endif
}

void SpriteLibrary::RasteriseQueued() {
    // Largest first, each thread taking the next job when done: the frame waits for the slowest
    // thread, and a big sprite started last would keep it waiting alone.
    std::sort(queue.begin(), queue.end(),
              [](const Job& a, const Job& b) { return a.width * a.height > b.width * b.height; });
    std::atomic<size_t> next{0};
    const auto work = [this, &next] {
        for (size_t index = next++; index < queue.size(); index = next++) {
            Job& job = queue[index];
            job.surface = Pixels(*job.sprite, job.width, job.height);
        }
    };
    RunInParallel(std::min(UsefulThreads(MAX_RASTER_THREADS), queue.size()), work);
    // Textures belong to the renderer's thread.
    for (Job& job : queue) {
        Keep(*job.textures, job.width, job.height, std::move(job.surface));
    }
    queue.clear();
    TrimCacheAfterStores();
}

size_t SpriteLibrary::CachedTextureCount() const {
    size_t count = 0;
    for (const auto& [name, sprites] : textures) {
        count += sprites.sizes.size();
    }
    return count;
}

} // namespace Engine::Sdl
