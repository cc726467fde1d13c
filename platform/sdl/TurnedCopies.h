#pragma once

#include "platform/sdl/CompositeCache.h"

namespace Engine::Sdl {

// Draws textures turned or flipped. The software renderer makes temporary surfaces for every turned
// copy, so each turn is made once into a composite and copied plainly afterwards; angles are rounded
// to TURN_STEP, finer than the eye sees on a moving limb, so a swing through the same angles every
// stride needs a bounded set of composites and, once they are made, no allocation at all.
class TurnedCopies {
public:
    static constexpr double TURN_STEP = 1.0;

    explicit TurnedCopies(SDL_Renderer* renderer);

    // The angle a turn by degrees is drawn at.
    static double Rounded(double degrees);
    // Where point goes turned clockwise on the screen (y down) by the Rounded angle about pivot.
    static SDL_FPoint Turn(SDL_FPoint point, SDL_FPoint pivot, double degrees);

    // Copies source (the whole texture when null) of texture onto target, whole pixels, turned clockwise
    // by degrees about target's centre, flipped, coloured and faded by tint. owner names the texture's
    // picture: the same owner must not be used for two pictures without Forget in between.
    void Draw(const void* owner, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
              double degrees, SDL_RendererFlip flip, SDL_Color tint);
    void Forget(const void* owner) { composites.Forget(owner); }
    void EndFrame() { composites.EndFrame(); }

    const CompositeCache& Composites() const { return composites; }

private:
    SDL_Renderer* renderer;
    CompositeCache composites;
};

} // namespace Engine::Sdl
