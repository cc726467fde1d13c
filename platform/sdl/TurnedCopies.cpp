/*
 * Draws textures at an angle and keeps each turned result, so that repeating it is a plain copy.
 * Angles are rounded to whole steps, which lets nearly equal angles share one composite, and Turn
 * rounds the same way so that positions agree with what is drawn. Composites are made untinted,
 * and the tint is applied when they are copied. If no composite can be had, the texture is turned
 * straight onto the screen.
 */
#include "platform/sdl/TurnedCopies.h"

#include <cmath>
#include <numbers>

namespace Engine::Sdl {

namespace {

// A long race's turns at 1080x1920 came to 510 copies, 42 MB, inside six screens' 50 MB; kept 30 s
// unused, so the bear running alongside again finds its own.
constexpr CompositeCache::Limits LIMITS{6, 1800};
// The cast drops a fraction, so the steps make up a full turn only when TURN_STEP divides 360.
constexpr int STEPS_PER_TURN = static_cast<int>(360.0 / TurnedCopies::TURN_STEP);

int Steps(double degrees) {
    const int steps = static_cast<int>(std::lround(degrees / TurnedCopies::TURN_STEP)) % STEPS_PER_TURN;
    // The remainder of a negative number is negative in C++, so one step anticlockwise, -1,
    // becomes STEPS_PER_TURN - 1. Results run from 0 to that value.
    return steps < 0 ? steps + STEPS_PER_TURN : steps;
}

} // namespace

TurnedCopies::TurnedCopies(SDL_Renderer* renderer) : renderer(renderer), composites(renderer, LIMITS) {}

double TurnedCopies::Rounded(double degrees) {
    return Steps(degrees) * TURN_STEP;
}

SDL_FPoint TurnedCopies::Turn(SDL_FPoint point, SDL_FPoint pivot, double degrees) {
    const double radians = Rounded(degrees) * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    const float x = point.x - pivot.x;
    const float y = point.y - pivot.y;
    // With y growing downwards this turns clockwise: a point 10 to the right of the pivot goes to
    // 10 below it at 90 degrees.
    return {pivot.x + x * cosine - y * sine, pivot.y + x * sine + y * cosine};
}

void TurnedCopies::Draw(const void* owner, SDL_Texture* texture, const SDL_Rect* source,
                        const SDL_FRect& target, double degrees, SDL_RendererFlip flip, SDL_Color tint) {
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (source != nullptr) {
        sourceWidth = source->w;
        sourceHeight = source->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &sourceWidth, &sourceHeight);
    }
    const int steps = Steps(degrees);
    // Neither position nor tint is part of the key, so one composite serves a sprite that moves or
    // changes colour.
    const CompositeCache::Key key{
        owner, static_cast<int>(target.w), static_cast<int>(target.h), sourceWidth, sourceHeight, steps,
        flip};
    const double angle = steps * TURN_STEP;
    const double radians = angle * std::numbers::pi / 180.0;
    const double cosine = std::abs(std::cos(radians));
    const double sine = std::abs(std::sin(radians));
    // The turned rectangle's bounds, and two pixels each side for the filtered edge.
    const int width = static_cast<int>(std::ceil(target.w * cosine + target.h * sine)) + 4;
    // A 100 x 20 target at 45 degrees spans about 84.9 each way, which gives 85 + 4 = 89 for both.
    const int height = static_cast<int>(std::ceil(target.w * sine + target.h * cosine)) + 4;
    // Rounded down to whole pixels so that the composite is copied pixel for pixel, without
    // filtering it again.
    const float left = std::floor(target.x + (target.w - static_cast<float>(width)) / 2.0f);
    const float top = std::floor(target.y + (target.h - static_cast<float>(height)) / 2.0f);
    SDL_Texture* composite = composites.Find(key);
    if (composite == nullptr && (composite = composites.Begin(key, {width, height})) != nullptr) {
        // Turned as it is into the transparent composite; the texture's own settings are put back after.
        Uint8 red = 255, green = 255, blue = 255, alpha = 255;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureColorMod(texture, &red, &green, &blue);
        SDL_GetTextureAlphaMod(texture, &alpha);
        SDL_GetTextureBlendMode(texture, &mode);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Without blending, the texture's alpha is stored as it is; blending here and again on the
        // screen would apply it twice.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // The target as seen from the composite's corner. The turn is about the centre of this
        // rectangle, as it would be on the screen.
        const SDL_FRect inside{target.x - left, target.y - top, target.w, target.h};
        SDL_RenderCopyExF(renderer, texture, source, &inside, angle, nullptr, flip);
        composites.End();
        SDL_SetTextureColorMod(texture, red, green, blue);
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_SetTextureBlendMode(texture, mode);
    }
    if (composite == nullptr) {
        // On this path the tint goes onto the texture itself and stays set afterwards.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer, texture, source, &target, angle, nullptr, flip);
        return;
    }
    SDL_SetTextureColorMod(composite, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(composite, tint.a);
    const SDL_FRect bounds{left, top, static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyF(renderer, composite, nullptr, &bounds);
}

} // namespace Engine::Sdl
