#pragma once

#include "platform/sdl/SdlPointers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

namespace Engine::Sdl {

// Sliced sprites put together once per size: the nine stretched pieces drawn into a texture of
// exactly the drawn size, which later frames copy whole, unscaled. A size only seen in one frame (a
// panel growing as it opens) is not worth composing and is drawn piece by piece; a composite not
// drawn for a while is dropped at the end of a frame.
class SliceCompositor {
public:
    struct Key {
        const void* sprite = nullptr;
        int width = 0;
        int height = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        bool operator<(const Key& other) const {
            return std::tie(sprite, width, height, sourceWidth, sourceHeight) <
                   std::tie(other.sprite, other.width, other.height, other.sourceWidth, other.sourceHeight);
        }
    };
    // Draws the pieces onto the renderer's current target at (0, 0), copying their pixels as they are.
    using Compose = std::function<void()>;

    explicit SliceCompositor(SDL_Renderer* renderer) : renderer(renderer) {}

    // The composite of this size, made now if the size was drawn in the previous frame too; null
    // when the caller should draw the pieces itself.
    SDL_Texture* Find(const Key& key, const Compose& compose);
    void EndFrame();

private:
    struct Composite {
        TexturePointer texture;
        uint64_t lastUsedFrame = 0;
    };

    SDL_Renderer* renderer;
    std::map<Key, Composite> composites;
    // Sizes drawn without a composite, and the last frame each was.
    std::map<Key, uint64_t> seen;
    uint64_t frame = 0;
};

} // namespace Engine::Sdl
