#include "platform/sdl/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {

// Whole pixels: the software renderer rounds positions while a GPU filters between pixels, so snapping
// keeps the window and headless pictures the same (and edges crisp).
SDL_FRect Snapped(const SDL_FRect& rect) {
    const float left = std::round(rect.x);
    const float top = std::round(rect.y);
    return {left, top, std::round(rect.x + rect.w) - left, std::round(rect.y + rect.h) - top};
}

} // namespace

void SpritePainter::Draw(const std::string& name, const Placement& unsnapped) {
    Placement placement = unsnapped;
    placement.target = Snapped(unsnapped.target);
    const SDL_FRect& target = placement.target;
    if (target.w < 0.5f || target.h < 0.5f || placement.tint.a == 0) {
        return;
    }
    const SpriteCatalog::Sprite* sprite = sprites.Catalog().Find(name);
    if (sprite == nullptr) {
        return;
    }
    const SDL_Point* naturalSize = &sprite->naturalSize;
    const SpriteSlice& slice = sprite->slice;
    const bool sliced = slice.IsSliced();
    // A sliced sprite is rasterised at its own proportions, only its middle stretches.
    const int width =
        sliced ? static_cast<int>(std::ceil(static_cast<float>(naturalSize->x) * placement.spriteScale))
               : static_cast<int>(std::ceil(target.w));
    const int height =
        sliced ? static_cast<int>(std::ceil(static_cast<float>(naturalSize->y) * placement.spriteScale))
               : static_cast<int>(std::ceil(target.h));
    const SpriteTexture texture = sprites.Texture(name, width, height);
    if (texture.texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(texture.texture, placement.tint.r, placement.tint.g, placement.tint.b);
    SDL_SetTextureAlphaMod(texture.texture, placement.tint.a);
    if (sliced) {
        DrawSliced(texture, *naturalSize, slice, placement);
        return;
    }
    SDL_RenderCopyExF(renderer, texture.texture, nullptr, &target, placement.rotation, nullptr,
                      placement.flip);
}

void SpritePainter::DrawSliced(const SpriteTexture& texture, SDL_Point naturalSize, const SpriteSlice& slice,
                               const Placement& placement) {
    const SDL_FRect& target = placement.target;
    const float toTexture = static_cast<float>(texture.width) / static_cast<float>(naturalSize.x);
    // Corners shrink together when the target is smaller than two of them.
    const float fit = std::min({1.0f, target.w / ((slice.left + slice.right) * placement.spriteScale),
                                target.h / ((slice.top + slice.bottom) * placement.spriteScale)});
    const float sourceX[4] = {0, slice.left * toTexture,
                              static_cast<float>(texture.width) - slice.right * toTexture,
                              static_cast<float>(texture.width)};
    const float sourceY[4] = {0, slice.top * toTexture,
                              static_cast<float>(texture.height) - slice.bottom * toTexture,
                              static_cast<float>(texture.height)};
    const float scale = placement.spriteScale * fit;
    const float targetX[4] = {target.x, target.x + slice.left * scale,
                              target.x + target.w - slice.right * scale, target.x + target.w};
    const float targetY[4] = {target.y, target.y + slice.top * scale,
                              target.y + target.h - slice.bottom * scale, target.y + target.h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Edges are rounded, not widths, so neighbouring pieces meet without a gap or overlap.
            const auto edge = [](float value) { return static_cast<int>(std::lround(value)); };
            const SDL_Rect source{edge(sourceX[column]), edge(sourceY[row]),
                                  edge(sourceX[column + 1]) - edge(sourceX[column]),
                                  edge(sourceY[row + 1]) - edge(sourceY[row])};
            const auto pixel = [](float value) { return std::round(value); };
            const SDL_FRect part{pixel(targetX[column]), pixel(targetY[row]),
                                 pixel(targetX[column + 1]) - pixel(targetX[column]),
                                 pixel(targetY[row + 1]) - pixel(targetY[row])};
            if (source.w > 0 && source.h > 0 && part.w > 0 && part.h > 0) {
                SDL_RenderCopyF(renderer, texture.texture, &source, &part);
            }
        }
    }
}

} // namespace Engine::Sdl
