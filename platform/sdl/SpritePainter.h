#pragma once

#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TurnedCopies.h"

#include <string>

namespace Engine::Sdl {

// Draws named sprites onto rectangles of the screen: rasterised at the pixel size they cover, tinted,
// and, for sprites with slice borders, with corners kept at their own proportions while the edges
// and middle stretch (so one rounded panel serves every panel size; see CompositeCache).
class SpritePainter {
public:
    struct Placement {
        SDL_FRect target{0, 0, 0, 0};
        SDL_Color tint{255, 255, 255, 255};
        // Screen pixels per pixel of the sprite's own size; sets how big slice corners are drawn.
        float spriteScale = 1.0f;
        // Degrees clockwise on screen about the rectangle's centre (not used for sliced sprites).
        double rotation = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    SpritePainter(SDL_Renderer* renderer, SpriteLibrary& sprites)
        : renderer(renderer), sprites(sprites), slicedComposites(renderer, SLICED_LIMITS), turned(renderer) {}

    void Draw(const std::string& name, const Placement& unsnapped);
    // Makes the texture Draw would use for placement, unless it is held already; true when it made one.
    bool Prepare(const std::string& name, const Placement& unsnapped);
    // Copies one pixel of the texture Prepare made last to the screen's corner, as an untinted Draw
    // would; called just before the screen is cleared. SDL's software renderer allocates the first
    // time it copies a texture onto a surface, so a texture made ahead meets the screen here rather
    // than on its first appearance.
    void CopyPreparedOnce();
    SpriteLibrary& Sprites() const { return sprites; }
    void EndFrame() {
        slicedComposites.EndFrame();
        turned.EndFrame();
    }
    const TurnedCopies& Turned() const { return turned; }

private:
    static SDL_Point RasterSize(const SpriteCatalog::Sprite& sprite, const Placement& unsnapped,
                                const SDL_FRect& target);
    // A flat sprite drawn as a fill gives the pixels a copy would (flipping it changes nothing).
    static bool DrawnAsFill(const SpriteCatalog::Sprite& sprite, const Placement& placement);
    void Fill(SDL_Color colour, const Placement& placement);
    void DrawSliced(const SpriteCatalog::Sprite& sprite, const SpriteTexture& texture,
                    const Placement& placement);
    static void UseAsIs(SDL_Texture* texture);
    static void Tint(SDL_Texture* texture, SDL_Color tint);
    void DrawPieces(const SpriteCatalog::Sprite& sprite, const SpriteTexture& texture, float spriteScale,
                    const SDL_FRect& target);

    SDL_Renderer* renderer;
    SpriteLibrary& sprites;
    // Panels fill the screen at most, and a screen has only so many.
    static constexpr CompositeCache::Limits SLICED_LIMITS{8, 120};
    CompositeCache slicedComposites;
    TurnedCopies turned;
    // Its texture is looked up again when copied: by then it could have been dropped.
    struct Prepared {
        const SpriteCatalog::Sprite* sprite = nullptr;
        SDL_Point size{0, 0};
        bool copied = true;
    };
    Prepared prepared;
};

} // namespace Engine::Sdl
