/*
 * Draws canvases with an SDL renderer by walking each object tree from parent to child. Render
 * collects the objects that clip their children, then DrawTree draws an object's images and texts,
 * its children and last its caret. Rectangles go through ToScreen, which depends on the height
 * stored by Render. Labels and carets share Prepare, so both are laid out from the same runs and
 * options. The clip rectangle is renderer state, so each change is undone once the subtree is
 * drawn.
 */
#include "platform/sdl/CanvasRenderer.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/sdl/EngineText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine::Sdl {

namespace {
// The largest rectangle of the sprite's proportions centred in the area; the area itself when the
// sprite's size is unknown.
SDL_FRect FitInside(SDL_FRect area, std::optional<SDL_Point> natural) {
    if (!natural || natural->x <= 0 || natural->y <= 0 || area.w <= 0.0f || area.h <= 0.0f) {
        return area;
    }
    // The smaller ratio keeps both sides inside: a 200 by 100 sprite in a 100 by 100 area gets
    // scale 0.5 and becomes 100 by 50, placed 25 below the top.
    const float scale =
        std::min(area.w / static_cast<float>(natural->x), area.h / static_cast<float>(natural->y));
    const float width = static_cast<float>(natural->x) * scale;
    const float height = static_cast<float>(natural->y) * scale;
    return {area.x + 0.5f * (area.w - width), area.y + 0.5f * (area.h - height), width, height};
}

Uint8 ToAlpha(float alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// The block's top-left corner in its rectangle: aligned horizontally, centred vertically.
SDL_FPoint BlockOrigin(const SDL_FRect& rect, int blockWidth, int blockHeight,
                       HorizontalAlignment alignment) {
    // Left alignment keeps this x. A centred block wider than its rectangle sticks out equally on
    // both sides, since the offset turns negative.
    float x = rect.x;
    if (alignment == HorizontalAlignment::Center) {
        x += (rect.w - static_cast<float>(blockWidth)) / 2.0f;
    } else if (alignment == HorizontalAlignment::Right) {
        x += rect.w - static_cast<float>(blockWidth);
    }
    // Rounded so that the text starts on a whole pixel.
    return {std::round(x), std::round(rect.y + (rect.h - static_cast<float>(blockHeight)) / 2.0f)};
}

} // namespace

void CanvasRenderer::Render(const std::vector<Canvas*>& canvasesInOrder, int height) {
    outputHeight = height;
    for (Canvas* canvas : canvasesInOrder) {
        // Rebuilt for each canvas before its tree is drawn, as DrawTree looks objects up in it.
        clippingObjects.clear();
        for (ScrollRect* scroll : canvas->Owner().GetComponentsInChildren<ScrollRect>()) {
            if (scroll->IsActiveAndEnabled()) {
                // Without a viewport the scroll object itself clips its children.
                clippingObjects.insert(scroll->viewport != nullptr ? &scroll->viewport->Owner()
                                                                   : &scroll->Owner());
            }
        }
        DrawTree(canvas->Owner(), canvas->ScaleFactor(), std::nullopt);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Turns y-up rectangles into SDL's y-down ones, whose y is the top edge: at an output height of
// 720, a YMax of 150 gives y = 570.
SDL_FRect CanvasRenderer::ToScreen(const Rect& rect) const {
    return {rect.x, static_cast<float>(outputHeight) - rect.YMax(), rect.width, rect.height};
}

// An inactive object hides its whole subtree, whereas a disabled component is skipped alone. The
// clip passed in is the one already set on the renderer.
void CanvasRenderer::DrawTree(SceneObject& object, float scale, const std::optional<SDL_Rect>& clip) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (Component& component : object.Components()) {
        if (!component.Enabled()) {
            continue;
        }
        if (auto* image = ComponentCast<Image>(&component)) {
            DrawImage(*image, scale);
        } else if (auto* label = ComponentCast<Text>(&component)) {
            DrawText(*label);
        }
    }
    std::optional<SDL_Rect> childClip = clip;
    auto* rect = object.GetComponent<RectTransform>();
    const bool clipsChildren = rect != nullptr && clippingObjects.contains(&object);
    if (clipsChildren) {
        const SDL_FRect area = ToScreen(rect->ScreenRect());
        SDL_Rect own{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                     static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
        // Nested clipping areas are intersected, so an inner area cannot show what an outer one
        // hides.
        if (clip) {
            SDL_Rect both{0, 0, 0, 0};
            SDL_IntersectRect(&own, &*clip, &both);
            own = both;
        }
        childClip = own;
    }
    if (clipsChildren) {
        // Set only now, after the object's own components, so these are clipped by the outer area
        // and not by their own.
        SDL_RenderSetClipRect(renderer, &*childClip);
    }
    for (SceneObject& child : object.Children()) {
        DrawTree(child, scale, childClip);
    }
    if (clipsChildren) {
        // Puts the outer clip back before the caret and the siblings are drawn.
        SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
    }
    if (auto* field = object.GetComponent<InputField>(); field != nullptr && field->Enabled()) {
        DrawCaret(*field, scale);
    }
}

void CanvasRenderer::DrawImage(Image& image, float scale) {
    const Color color = image.DisplayColor();
    // Fully transparent images are skipped before any drawing work.
    if (color.a <= 0.0f) {
        return;
    }
    SDL_FRect target = ToScreen(image.ScreenRect());
    if (!image.DisplaySprite().empty()) {
        if (image.preserveAspect) {
            target = FitInside(target, painter.Sprites().Catalog().NaturalSize(image.DisplaySprite()));
        }
        // Skin sprites are drawn at one of their pixels per canvas unit.
        painter.Draw(image.DisplaySprite(), {target, ToSdlColor(color), scale});
        return;
    }
    const SDL_Color fill = ToSdlColor(color);
    // An opaque fill is a plain fill; blending it costs as much as a sprite of its size.
    SDL_SetRenderDrawBlendMode(renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRectF(renderer, &target);
}

// Fills every part of placed, so an earlier label's values do not linger. The runs must be made
// before the shared alpha is taken from them. That alpha is multiplied with the tint's: 0.5 and a
// shared 128 of 255 give 64.
void CanvasRenderer::Prepare(Text& label, FontLibrary& fonts, float rectWidth, PlacedText& placed) {
    Color tint = label.Tint();
    tint.a *= label.GroupAlpha();
    ToDrawRuns(label.Runs(), label.GetColor(), tint, placed.runs);
    const float sharedAlpha = static_cast<float>(TakeSharedAlpha(placed.runs)) / 255.0f;
    // A wrap width of 0 means no wrapping here, so a wrapped label in a rectangle narrower than
    // one pixel gets 1.
    placed.options = {fonts.SizeForLineHeight(label.PixelFontSize()), ToHorizontalAlignment(label.alignment),
                      label.wrap ? std::max(1, static_cast<int>(rectWidth)) : 0};
    placed.alpha = ToAlpha(tint.a * sharedAlpha);
}

void CanvasRenderer::DrawText(Text& label) {
    if (label.GetText().empty()) {
        return;
    }
    const SDL_FRect rect = ToScreen(label.ScreenRect());
    PlacedText& placed = placedText;
    // The placed text is a buffer shared with DrawCaret and is valid only until the next Prepare.
    Prepare(label, text.Fonts(), rect.w, placed);
    const TextTexture block = text.RenderLine(placed.runs, placed.options);
    const SDL_FPoint origin = BlockOrigin(rect, block.width, block.height, placed.options.alignment);
    text.Copy(block, origin.x, origin.y, placed.alpha);
}

// Repeats the layout of DrawText so that the caret lands at the end of the drawn text. Nothing is
// drawn without a label, without focus or while the caret is in its hidden phase.
void CanvasRenderer::DrawCaret(InputField& field, float scale) {
    Text* label = field.textComponent;
    if (!field.IsFocused() || !field.CaretVisible() || label == nullptr) {
        return;
    }
    const SDL_FRect rect = ToScreen(label->ScreenRect());
    PlacedText& placed = placedText;
    Prepare(*label, text.Fonts(), rect.w, placed);
    const SDL_Point size = text.Measure(placed.runs, placed.options);
    const int lineHeight = TTF_FontLineSkip(text.Fonts().Get(placed.options.pixelSize, false));
    // At least one line high, so that an empty field still centres its caret: a 30 pixel line in a
    // 60 pixel rectangle starts 15 below the top.
    const int blockHeight = std::max(size.y, lineHeight);
    const SDL_FPoint origin = BlockOrigin(rect, size.x, blockHeight, placed.options.alignment);
    const SDL_Point end = text.EndOfText(placed.runs, placed.options);
    const SDL_Color color = ToSdlColor(label->DisplayColor());
    // The caret stands one pixel after the text and is 4 canvas units wide, but at least 2 pixels:
    // scale 0.4 gives 1.6, which rounds to 2.
    const SDL_FRect caret{origin.x + static_cast<float>(end.x) + 1.0f, origin.y + static_cast<float>(end.y),
                          std::max(2.0f, std::round(4.0f * scale)), static_cast<float>(lineHeight)};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &caret);
}

} // namespace Engine::Sdl
