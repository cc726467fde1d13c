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
    return Texture(*sprite, width, height);
}

SpriteTexture SpriteLibrary::Texture(const SpriteCatalog::Sprite& sprite, int width, int height) {
    Textures& sized = textures.at(sprite.index);
    return sprite.isSvg ? Rasterise(sprite, sized, width, height) : LoadPng(sprite, sized);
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
    Job job{&sprite, &sprites, width, height, std::nullopt, nullptr, false};
    Prepare(job);
    const SpriteTexture made = Finish(job);
    AfterMaking();
    return made;
}

SpriteTexture SpriteLibrary::Finish(Job& job) {
    Textures& sprites = *job.textures;
    sprites.lastRasterisedFrame = frame;
    sprites.everRasterised = true;
    TexturePointer texture = job.kept ? Unpacked(job) : nullptr;
    if (!texture && job.kept) {
        // Damaged since it was read: rasterised after all, and the entry rewritten.
        job.kept.reset();
        Prepare(job, false);
    }
    if (!texture && job.surface) {
        texture.reset(SDL_CreateTextureFromSurface(renderer, job.surface.get()));
    }
    if (!texture) {
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), job.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sprites.sizes.size() >= MAX_SIZES_PER_SPRITE) {
        sprites.sizes.erase(sprites.sizes.begin());
    }
    sprites.sizes.push_back({job.width, job.height, std::move(texture), job.opaque});
    return Describe(sprites.sizes.back().texture.get(), job.opaque);
}

TexturePointer SpriteLibrary::Unpacked(Job& job) {
#ifdef __EMSCRIPTEN__
    (void)job;
    return nullptr;
#else
    const SpriteCache::Key key{job.sprite->file, job.sprite->modified, job.sprite->fileSize, job.width,
                               job.height};
    const int pitch = job.width * 4;
    unpacking.resize(static_cast<size_t>(pitch) * static_cast<size_t>(job.height));
    if (!SpriteCache::Unpack(key, *job.kept, unpacking.data())) {
        return nullptr;
    }
    TexturePointer texture(
        SDL_CreateTexture(renderer, job.kept->format, SDL_TEXTUREACCESS_STATIC, job.width, job.height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, unpacking.data(), pitch) != 0) {
        return nullptr;
    }
    job.opaque = job.kept->opaque;
    return texture;
#endif
}

void SpriteLibrary::Queue(const SpriteCatalog::Sprite& sprite, Textures& sprites, int width, int height) {
    const bool queued = std::any_of(queue.begin(), queue.end(), [&](const Job& job) {
        return job.textures == &sprites && job.width == width && job.height == height;
    });
    if (!queued) {
        queue.push_back({&sprite, &sprites, width, height, std::nullopt, nullptr, false});
    }
}

void SpriteLibrary::Prepare(Job& job, [[maybe_unused]] bool fromCache) {
    const std::string& document = job.sprite->svgText;
#ifndef __EMSCRIPTEN__
    // The page is given no cache (see RenderingServices).
    const SpriteCache::Key key{job.sprite->file, job.sprite->modified, job.sprite->fileSize, job.width,
                               job.height};
    if (cache != nullptr && fromCache) {
        job.kept = cache->Read(key);
        if (job.kept) {
            return;
        }
    }
#endif
    job.surface = SvgRasteriser::Rasterise(document, job.width, job.height);
    job.opaque = job.surface && SvgRasteriser::IsOpaque(*job.surface);
#ifndef __EMSCRIPTEN__
    if (cache != nullptr && job.surface && cache->Store(key, *job.surface, job.opaque)) {
        ++storedSinceTrim;
    }
#endif
}

void SpriteLibrary::AfterMaking() {
    unpacking = {};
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
            Prepare(queue[index]);
        }
    };
    RunInParallel(std::min(UsefulThreads(MAX_RASTER_THREADS), queue.size()), work);
    // Textures belong to the renderer's thread.
    for (Job& job : queue) {
        Finish(job);
    }
    queue.clear();
    AfterMaking();
}

bool SpriteLibrary::Holds(const SpriteCatalog::Sprite& sprite, int width, int height) const {
    const std::vector<Sized>& sizes = textures.at(sprite.index).sizes;
    if (!sprite.isSvg) {
        return !sizes.empty();
    }
    width = std::clamp(width, 1, MAX_RASTER_SIDE);
    height = std::clamp(height, 1, MAX_RASTER_SIDE);
    return std::any_of(sizes.begin(), sizes.end(),
                       [&](const Sized& sized) { return sized.width == width && sized.height == height; });
}

size_t SpriteLibrary::CachedTextureCount() const {
    size_t count = 0;
    for (const Textures& sprites : textures) {
        count += sprites.sizes.size();
    }
    return count;
}

} // namespace Engine::Sdl
