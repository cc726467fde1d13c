/*
 * Keeps finished textures by key and counts their pixels, so a costly draw can become one copy.
 * Find answers a hit; after a miss Repeated tells whether the draw came back in a later frame, and
 * Begin and End bracket the drawing of a new texture. Entries carry the shared frame number, by
 * which EndFrame frees old ones before advancing it.
 */
#include "platform/sdl/CompositeCache.h"

#include <algorithm>

namespace Engine::Sdl {

namespace {

// Frames within which a draw made again counts as repeated.
constexpr uint64_t FRAMES_REPEATED = 30;

} // namespace

SDL_Texture* CompositeCache::Find(const Key& key) {
    if (auto found = composites.find(key); found != composites.end()) {
        found->second.lastUsedFrame = frame;
        return found->second.texture.get();
    }
    return nullptr;
}

bool CompositeCache::Repeated(const Key& key) {
    auto last =
        std::find_if(seen.begin(), seen.end(), [&key](const auto& item) { return item.first == key; });
    if (last == seen.end()) {
        seen.emplace_back(key, frame);
        return false;
    }
    // The same draw twice within one frame says nothing about later frames, so the note stays as
    // it is.
    if (last->second == frame) {
        return false;
    }
    seen.erase(last);
    return true;
}

SDL_Texture* CompositeCache::Begin(const Key& key, SDL_Point size) {
    TexturePointer texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    // Saved before the switch so that End can go back to it; on failure no draw colour or blend
    // mode has been touched yet.
    previousTarget = SDL_GetRenderTarget(renderer);
    if (!texture || SDL_SetRenderTarget(renderer, texture.get()) != 0) {
        return nullptr;
    }
    SDL_GetRenderDrawColor(renderer, &drawColor[0], &drawColor[1], &drawColor[2], &drawColor[3]);
    SDL_GetRenderDrawBlendMode(renderer, &drawMode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Composite& made = composites[key];
    // A key made again replaces its texture, so the old count comes off first; a new entry counts
    // 0.
    pixels -= made.pixels;
    made.texture = std::move(texture);
    made.pixels = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    made.lastUsedFrame = frame;
    pixels += made.pixels;
    return made.texture.get();
}

void CompositeCache::End() {
    SDL_SetRenderTarget(renderer, previousTarget);
    SDL_SetRenderDrawColor(renderer, drawColor[0], drawColor[1], drawColor[2], drawColor[3]);
    SDL_SetRenderDrawBlendMode(renderer, drawMode);
}

void CompositeCache::Drop(std::map<Key, Composite>::iterator composite) {
    pixels -= composite->second.pixels;
    composites.erase(composite);
}

void CompositeCache::Forget(const void* owner) {
    for (auto item = composites.begin(); item != composites.end();) {
        // Drop erases the entry, so the next iterator is taken while this one is still valid.
        auto next = std::next(item);
        if (item->first.owner == owner) {
            Drop(item);
        }
        item = next;
    }
    // The notes go too, or a new owner at the same address would count as already seen.
    std::erase_if(seen, [owner](const auto& item) { return item.first.owner == owner; });
}

void CompositeCache::EndFrame() {
    for (auto item = composites.begin(); item != composites.end();) {
        auto next = std::next(item);
        // With a limit of 120, a composite last used in frame 10 goes at the end of frame 131.
        if (frame - item->second.lastUsedFrame > limits.framesUnused) {
            Drop(item);
        }
        item = next;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // Eight screens of 540 by 960 are 4,147,200 pixels; an output of no size gives 0, which leaves
    // only this frame's composites.
    const size_t budget = static_cast<size_t>(limits.screens) * static_cast<size_t>(std::max(width, 0)) *
                          static_cast<size_t>(std::max(height, 0));
    // What this frame drew stays even over budget: dropping it would only make it again next frame.
    while (pixels > budget) {
        auto oldest =
            std::min_element(composites.begin(), composites.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsedFrame < b.second.lastUsedFrame;
            });
        if (oldest == composites.end() || oldest->second.lastUsedFrame == frame) {
            break;
        }
        Drop(oldest);
    }
    ++frame;
    // After the increment, so a draw noted in frame 10 can still match in frame 40 but not in
    // frame 41.
    std::erase_if(seen, [this](const auto& item) { return frame - item.second > FRAMES_REPEATED; });
}

} // namespace Engine::Sdl
