#pragma once

#include "platform/sdl/SdlPointers.h"

#include <compare>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Engine::Sdl {

// Draws that are costly to repeat, put together once into a texture that later frames copy whole:
// a sliced sprite's nine stretched pieces at one size, a sprite turned by one angle. A draw seen in
// only one frame (a panel growing as it opens, a swinging arm) is not worth it and is drawn as it
// is; a composite not used for a while is dropped at the end of a frame.
class CompositeCache {
public:
    struct Key {
        const void* sprite = nullptr;
        int width = 0;
        int height = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        double angle = 0.0;
        int flip = 0;
        bool operator==(const Key& other) const = default;
        auto operator<=>(const Key& other) const = default;
    };

    explicit CompositeCache(SDL_Renderer* renderer) : renderer(renderer) {}

    // The composite made for this draw, or null. Null with composeNow set: the same draw was made in
    // the previous frame too, and the caller should compose it between Begin and End.
    SDL_Texture* Find(const Key& key, bool& composeNow);
    // Makes the composite, size pixels, cleared to transparent, the renderer's target until End; null
    // (and no End) when it cannot be made.
    SDL_Texture* Begin(const Key& key, SDL_Point size);
    void End();
    void EndFrame();

private:
    struct Composite {
        TexturePointer texture;
        uint64_t lastUsedFrame = 0;
    };

    SDL_Renderer* renderer;
    std::map<Key, Composite> composites;
    // Draws made without a composite, with the last frame each was made in; a list keeps its storage.
    std::vector<std::pair<Key, uint64_t>> seen;
    uint64_t frame = 0;
    SDL_Texture* previousTarget = nullptr;
    Uint8 drawColor[4] = {0, 0, 0, 0};
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
};

} // namespace Engine::Sdl
