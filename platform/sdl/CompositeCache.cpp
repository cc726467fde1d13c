#include "platform/sdl/CompositeCache.h"

#include <algorithm>

namespace Engine::Sdl {

namespace {

// Frames a composite may go unused before it is freed, as for rendered texts.
constexpr uint64_t FRAMES_KEPT_UNUSED = 30;

} // namespace

SDL_Texture* CompositeCache::Find(const Key& key, bool& composeNow) {
    composeNow = false;
    if (auto found = composites.find(key); found != composites.end()) {
        found->second.lastUsedFrame = frame;
        return found->second.texture.get();
    }
    auto last =
        std::find_if(seen.begin(), seen.end(), [&key](const auto& item) { return item.first == key; });
    if (last == seen.end()) {
        seen.emplace_back(key, frame);
    } else if (last->second + 1 == frame) {
        seen.erase(last);
        composeNow = true;
    } else if (last->second != frame) {
        last->second = frame;
    }
    return nullptr;
}

SDL_Texture* CompositeCache::Begin(const Key& key, SDL_Point size) {
    TexturePointer texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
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
    made.texture = std::move(texture);
    made.lastUsedFrame = frame;
    return made.texture.get();
}

void CompositeCache::End() {
    SDL_SetRenderTarget(renderer, previousTarget);
    SDL_SetRenderDrawColor(renderer, drawColor[0], drawColor[1], drawColor[2], drawColor[3]);
    SDL_SetRenderDrawBlendMode(renderer, drawMode);
}

void CompositeCache::EndFrame() {
    ++frame;
    std::erase_if(composites, [this](const auto& item) {
        return frame - item.second.lastUsedFrame > FRAMES_KEPT_UNUSED;
    });
    std::erase_if(seen, [this](const auto& item) { return item.second + 1 < frame; });
}

} // namespace Engine::Sdl
