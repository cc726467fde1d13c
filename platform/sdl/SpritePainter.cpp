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

SDL_Point SpritePainter::RasterSize(const SpriteCatalog::Sprite& sprite, const Placement& unsnapped,
                                    const SDL_FRect& target) {
    const bool turns = unsnapped.rotation != 0.0 || unsnapped.flip != SDL_FLIP_NONE;
    // A sliced sprite is rasterised at its own proportions, only its middle stretches. A plain one
    // moving by fractions of a pixel covers its size rounded down or up from frame to frame: rasterised
    // rounded up, it keeps one texture and loses at most a pixel to the cut in Draw.
    if (sprite.slice.IsSliced()) {
        return {
            static_cast<int>(std::ceil(static_cast<float>(sprite.naturalSize.x) * unsnapped.spriteScale)),
            static_cast<int>(std::ceil(static_cast<float>(sprite.naturalSize.y) * unsnapped.spriteScale))};
    }
    const SDL_FRect& covered = turns ? target : unsnapped.target;
    return {static_cast<int>(std::ceil(covered.w)), static_cast<int>(std::ceil(covered.h))};
}

bool SpritePainter::Prepare(const std::string& name, const Placement& unsnapped) {
    const SDL_FRect target = Snapped(unsnapped.target);
    const SpriteCatalog::Sprite* sprite = sprites.Catalog().Find(name);
    if (target.w < 0.5f || target.h < 0.5f || sprite == nullptr) {
        return false;
    }
    const SDL_Point size = RasterSize(*sprite, unsnapped, target);
    if (DrawnAsFill(*sprite, unsnapped) || sprites.Holds(*sprite, size.x, size.y)) {
        return false;
    }
    sprites.Texture(*sprite, size.x, size.y);
    prepared.sprite = sprite;
    prepared.size = size;
    prepared.copied = false;
    return true;
}

void SpritePainter::CopyPreparedOnce() {
    if (prepared.copied) {
        return;
    }
    prepared.copied = true;
    if (prepared.sprite == nullptr || !sprites.Holds(*prepared.sprite, prepared.size.x, prepared.size.y)) {
        return;
    }
    const SpriteTexture texture = sprites.Texture(*prepared.sprite, prepared.size.x, prepared.size.y);
    // SDL keeps what it worked out for a texture only while its blending and tint stay the same.
    SDL_SetTextureBlendMode(texture.texture, texture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Tint(texture.texture, {255, 255, 255, 255});
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_RenderCopy(renderer, texture.texture, &pixel, &pixel);
}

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
    if (DrawnAsFill(*sprite, placement)) {
        Fill(*sprite->flatColour, placement);
        return;
    }
    const bool sliced = sprite->slice.IsSliced();
    const bool turns = placement.rotation != 0.0 || placement.flip != SDL_FLIP_NONE;
    const SDL_Point size = RasterSize(*sprite, unsnapped, target);
    const SpriteTexture texture = sprites.Texture(*sprite, size.x, size.y);
    if (texture.texture == nullptr) {
        return;
    }
    // Blending an opaque picture gives the same pixels as copying it, at several times the cost.
    const bool copyAsIs = texture.opaque && placement.tint.a == 255;
    SDL_SetTextureBlendMode(texture.texture, copyAsIs ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sliced) {
        DrawSliced(*sprite, texture, placement);
        return;
    }
    if (turns) {
        turned.Draw(sprite, texture.texture, nullptr, target, placement.rotation, placement.flip,
                    placement.tint);
        return;
    }
    Tint(texture.texture, placement.tint);
    // A sprite moving by fractions of a pixel covers one pixel more or less from frame to frame, and
    // may get the texture of the larger size: cutting that pixel off is a plain copy, where squeezing
    // it in would resample the whole sprite (through a temporary surface at the screen's edge).
    const int spareX = texture.width - static_cast<int>(target.w);
    const int spareY = texture.height - static_cast<int>(target.h);
    if (spareX >= 0 && spareX <= 1 && spareY >= 0 && spareY <= 1) {
        const SDL_Rect source{0, 0, static_cast<int>(target.w), static_cast<int>(target.h)};
        SDL_RenderCopyF(renderer, texture.texture, &source, &target);
        return;
    }
    SDL_RenderCopyF(renderer, texture.texture, nullptr, &target);
}

bool SpritePainter::DrawnAsFill(const SpriteCatalog::Sprite& sprite, const Placement& placement) {
    if (!sprite.flatColour || placement.rotation != 0.0 || sprite.slice.IsSliced()) {
        return false;
    }
    // Untinted, SDL's software renderer blends a translucent copy by its own approximation (a shift
    // by 8 for a division by 255), which a fill would not match: such a copy stays a copy.
    const SDL_Color tint = placement.tint;
    const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    return modulated || sprite.flatColour->a == 255;
}

void SpritePainter::Fill(SDL_Color colour, const Placement& placement) {
    // The texture's colour and alpha modulated as SDL modulates a copy, so the blend gives the pixels
    // a copy of the sprite would.
    const auto modulated = [](Uint8 value, Uint8 by) { return static_cast<Uint8>(value * by / 255); };
    const SDL_Color tinted{modulated(colour.r, placement.tint.r), modulated(colour.g, placement.tint.g),
                           modulated(colour.b, placement.tint.b), modulated(colour.a, placement.tint.a)};
    if (tinted.a == 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, tinted.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, tinted.r, tinted.g, tinted.b, tinted.a);
    SDL_RenderFillRectF(renderer, &placement.target);
}

void SpritePainter::DrawSliced(const SpriteCatalog::Sprite& sprite, const SpriteTexture& texture,
                               const Placement& placement) {
    const SDL_FRect& target = placement.target;
    const CompositeCache::Key key{&sprite, static_cast<int>(target.w), static_cast<int>(target.h),
                                  texture.width, texture.height};
    SDL_Texture* composite = slicedComposites.Find(key);
    if (composite == nullptr && slicedComposites.Repeated(key) &&
        (composite = slicedComposites.Begin(key, {key.width, key.height})) != nullptr) {
        UseAsIs(texture.texture);
        DrawPieces(sprite, texture, placement.spriteScale, {0.0f, 0.0f, target.w, target.h});
        slicedComposites.End();
    }
    if (composite == nullptr) {
        Tint(texture.texture, placement.tint);
        DrawPieces(sprite, texture, placement.spriteScale, target);
        return;
    }
    Tint(composite, placement.tint);
    SDL_RenderCopyF(renderer, composite, nullptr, &target);
}

void SpritePainter::UseAsIs(SDL_Texture* texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void SpritePainter::Tint(SDL_Texture* texture, SDL_Color tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

void SpritePainter::DrawPieces(const SpriteCatalog::Sprite& sprite, const SpriteTexture& texture,
                               float spriteScale, const SDL_FRect& target) {
    const SDL_Point naturalSize = sprite.naturalSize;
    const SpriteSlice& slice = sprite.slice;
    const float toTexture = static_cast<float>(texture.width) / static_cast<float>(naturalSize.x);
    // Corners shrink together when the target is smaller than two of them.
    const float fit = std::min({1.0f, target.w / ((slice.left + slice.right) * spriteScale),
                                target.h / ((slice.top + slice.bottom) * spriteScale)});
    const auto textureWidth = static_cast<float>(texture.width);
    const auto textureHeight = static_cast<float>(texture.height);
    const float sourceX[4] = {0, slice.left * toTexture, textureWidth - slice.right * toTexture,
                              textureWidth};
    const float sourceY[4] = {0, slice.top * toTexture, textureHeight - slice.bottom * toTexture,
                              textureHeight};
    const float scale = spriteScale * fit;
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
