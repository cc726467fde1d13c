/*
 * Decides whether a sliced sprite is worth drawing once into a texture of its own. The first
 * request for a key is only noted; a request in the very next frame composes it, and later ones
 * return the stored texture. The frame counter moves only in EndFrame, which therefore has to run
 * once per drawn frame.
 */
#include "platform/sdl/SliceCompositor.h"

namespace Engine::Sdl {

namespace {

// Frames a composite may go undrawn before it is freed, as for rendered texts.
constexpr uint64_t FRAMES_KEPT_UNUSED = 30;

} // namespace

SDL_Texture* SliceCompositor::Find(const Key& key, const Compose& compose) {
    if (auto found = composites.find(key); found != composites.end()) {
        found->second.lastUsedFrame = frame;
        return found->second.texture.get();
    }
    auto last = seen.find(key);
    // A key noted in frame 5 and asked for again in frame 7 has skipped a frame (5 + 1 < 7), so it
    // is noted afresh.
    if (last == seen.end() || last->second + 1 < frame) {
        seen[key] = frame;
        return nullptr;
    }
    // A second request within one frame is not yet a repeat.
    if (last->second == frame) {
        return nullptr;
    }
    seen.erase(last);
    TexturePointer texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             key.width, key.height));
    if (!texture) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, texture.get()) != 0) {
        return nullptr;
    }
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer, &drawMode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    compose();
    // The caller is in the middle of its own drawing, so target, colour and blend mode go back to
    // what they were.
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, drawMode);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Composite& made = composites[key];
    made.texture = std::move(texture);
    made.lastUsedFrame = frame;
    return made.texture.get();
}

void SliceCompositor::EndFrame() {
    ++frame;
    std::erase_if(composites, [this](const auto& item) {
        // A composite last used in frame 10 survives while the counter is at most 40 and goes at
        // 41.
        return frame - item.second.lastUsedFrame > FRAMES_KEPT_UNUSED;
    });
    std::erase_if(seen, [this](const auto& item) { return item.second + 1 < frame; });
}

} // namespace Engine::Sdl
