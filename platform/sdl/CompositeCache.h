#pragma once

#include "platform/sdl/SdlPointers.h"

#include <compare>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Engine::Sdl {

// Draws that are costly to repeat, put together once into a texture that later frames copy whole:
// a sliced sprite's nine stretched pieces at one size, a sprite or text turned by one angle. Composites
// not used for a while are dropped at the end of a frame, and beyond a budget of a few screens of
// pixels the least recently used go first, so memory stays bounded whatever is drawn.
class CompositeCache {
public:
    struct Key {
        const void* owner = nullptr;
        int width = 0;
        int height = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        // In steps of TurnedCopies::TURN_STEP; 0 for a draw that is not turned.
        int turn = 0;
        int flip = 0;
        bool operator==(const Key& other) const = default;
        auto operator<=>(const Key& other) const = default;
    };

    struct Limits {
        // The most pixels kept, in screens of the renderer's output.
        int screens = 8;
        // Frames a composite may go unused before it is freed.
        uint64_t framesUnused = 120;
    };

    CompositeCache(SDL_Renderer* renderer, Limits limits) : renderer(renderer), limits(limits) {}

    // The composite made for this draw, or null.
    SDL_Texture* Find(const Key& key);
    // Whether the same draw was also made in one of the last few frames; notes this one. A draw seen
    // only once (a panel growing as it opens) is not worth a composite, a key pressed again is.
    bool Repeated(const Key& key);
    // Makes the composite, size pixels, cleared to transparent, the renderer's target until End; null
    // (and no End) when it cannot be made.
    SDL_Texture* Begin(const Key& key, SDL_Point size);
    void End();
    // Drops the composites made for owner (a texture about to be freed, whose address may come back).
    void Forget(const void* owner);
    void EndFrame();

    size_t Count() const { return composites.size(); }
    size_t Pixels() const { return pixels; }

private:
    struct Composite {
        TexturePointer texture;
        size_t pixels = 0;
        uint64_t lastUsedFrame = 0;
    };

    void Drop(std::map<Key, Composite>::iterator composite);

    SDL_Renderer* renderer;
    Limits limits;
    std::map<Key, Composite> composites;
    size_t pixels = 0;
    // Draws made without a composite, with the last frame each was made in; a list keeps its storage.
    std::vector<std::pair<Key, uint64_t>> seen;
    uint64_t frame = 0;
    SDL_Texture* previousTarget = nullptr;
    Uint8 drawColor[4] = {0, 0, 0, 0};
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
};

} // namespace Engine::Sdl
