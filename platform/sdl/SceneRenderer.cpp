/*
 * Draws a scene in one walk: Collect sorts its objects into world sprites and labels, root
 * canvases and hidden sprites to make ready, then the world is drawn and the canvases over it.
 * Render wraps this in sprite making: a pass queues the sprites it lacks, they are rasterised
 * together and the frame is drawn again. Frames that needed no new sprites use the time to prepare
 * a hidden one. The collected lists hold bare pointers into the scene, so they are valid only
 * within the Render call that filled them.
 */
#include "platform/sdl/SceneRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/StartupTrace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGraphics.h"
#include "platform/sdl/EngineText.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderingServices& services)
    : renderer(renderer), sprites(renderer, services.Sprites(), services.Cache()), painter(renderer, sprites),
      text(renderer, services.Fonts()), canvases(renderer, painter, text) {}

void SceneRenderer::Render(Scene& scene, int width, int height) {
    sprites.DeferMisses(true);
    bool madeSprites = false;
    if (firstFrame) {
        // Cleared before the attempt, so the extra pass is tried once only, even when it fails.
        firstFrame = false;
        madeSprites = RasteriseSpritesOfFirstFrame(scene, width, height);
    }
    Draw(scene, width, height);
    // Ends before a possible second pass, which has to draw its sprites rather than queue them.
    sprites.DeferMisses(false);
    if (sprites.HasQueued()) {
        // The sprites new to this frame were left out: rasterised together, then the frame is drawn again.
        sprites.RasteriseQueued();
        Draw(scene, width, height);
    } else if (!madeSprites) {
        // Skipped in any frame that rasterised something, the first one included, so the costs do
        // not add up in one frame.
        PrepareOneHidden();
    }
    sprites.EndFrame();
    painter.EndFrame();
    text.EndFrame();
}

// Returns whether sprites had to be made. On false for want of a render target nothing is lost:
// Render's own passes then queue and make them as in any later frame.
bool SceneRenderer::RasteriseSpritesOfFirstFrame(Scene& scene, int width, int height) {
    // Nearly every sprite of the first frame is new: drawn onto a single pixel, the frame only finds
    // them, so that the real frame is drawn once, with all of them.
    const TexturePointer pixel(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1));
    // Remembered and set again below, as the caller may be drawing into a texture and not the
    // window.
    SDL_Texture* const screen = SDL_GetRenderTarget(renderer);
    if (!pixel || SDL_SetRenderTarget(renderer, pixel.get()) != 0) {
        return false;
    }
    Draw(scene, width, height);
    StartupTrace::Mark("first frame: sprites found");
    SDL_SetRenderTarget(renderer, screen);
    // Asked before the queue is worked off, since afterwards it no longer tells whether there was
    // anything to make.
    const bool found = sprites.HasQueued();
    sprites.RasteriseQueued();
    StartupTrace::Mark("first frame: sprites made");
    return found;
}

// May run up to three times for one frame, so it starts by emptying every list and resetting the
// clip, and draws over whatever the pass before left.
void SceneRenderer::Draw(Scene& scene, int width, int height) {
    // Collected again below: the scene may have changed since the last frame.
    hiddenSprites.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    // Covered by the clear.
    painter.CopyPreparedOnce();
    const Camera* camera = Camera::Main(scene);
    const SDL_Color background = ToSdlColor(camera != nullptr ? camera->BackgroundColor() : Color::Black());
    // Without blending the clear colour replaces the old picture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer);
    // One walk finds what the camera sees and the canvases drawn over it.
    const bool seesWorld = camera != nullptr && camera->OrthographicSize() > 0.0f;
    worldItems.clear();
    canvasesInOrder.clear();
    for (SceneObject& root : scene.Roots()) {
        Collect(root, seesWorld);
    }
    UiGraphics::SortInDrawOrder(canvasesInOrder);
    if (seesWorld) {
        DrawWorld(*camera, width, height);
    }
    canvases.Render(canvasesInOrder, height);
}

// Stops after the first sprite for which Prepare reports true, so hidden sprites are made ready
// over several frames. worldView is current here: hiddenSprites is filled only when the camera
// sees the world, and then DrawWorld has set it in the same pass.
void SceneRenderer::PrepareOneHidden() {
    for (const SpriteRenderer* sprite : hiddenSprites) {
        SpritePainter::Placement placement = PlacementOf(*sprite, worldView);
        if (painter.Prepare(sprite->sprite, placement)) {
            return;
        }
        // A second size for sprites that will also appear scaled: a factor of 1.5 turns a 40 by 40
        // target into 60 by 60. Zero or less means there is no second size.
        if (sprite->readyAlsoScaled > 0.0f) {
            placement.target.w *= sprite->readyAlsoScaled;
            placement.target.h *= sprite->readyAlsoScaled;
            if (painter.Prepare(sprite->sprite, placement)) {
                return;
            }
        }
    }
}

// Takes the whole subtree whatever the active or enabled state of its parts, because everything
// under an inactive object is hidden.
void SceneRenderer::CollectHidden(SceneObject& object) {
    for (Component& component : object.Components()) {
        if (auto* sprite = ComponentCast<SpriteRenderer>(&component);
            sprite != nullptr && sprite->readyWhileHidden && sprite->HasSprite()) {
            hiddenSprites.push_back(sprite);
        }
    }
    for (SceneObject& child : object.Children()) {
        CollectHidden(child);
    }
}

// Sorts one object and its descendants into the lists. Without a world the walk still goes down,
// since canvases may sit at any depth.
void SceneRenderer::Collect(SceneObject& object, bool world) {
    // When this is true the walk ends here, so nothing on or below the object is also drawn as
    // part of the world.
    if (UiGraphics::TakeRootCanvases(object, canvasesInOrder)) {
        return;
    }
    // An inactive object hides its children too, so they are searched only for sprites to make
    // ready.
    if (!object.ActiveSelf()) {
        if (world) {
            CollectHidden(object);
        }
        return;
    }
    if (world) {
        for (Component& component : object.Components()) {
            if (!component.Enabled()) {
                continue;
            }
            if (auto* sprite = ComponentCast<SpriteRenderer>(&component);
                sprite != nullptr && sprite->HasSprite()) {
                // The list's size before the insertion serves as a running number, unique to each
                // item and rising in the order of the walk.
                worldItems.push_back(
                    {sprite->sortingOrder, object.Position().z, worldItems.size(), sprite, nullptr});
            } else if (auto* label = ComponentCast<WorldText>(&component);
                       label != nullptr && !label->text.empty()) {
                worldItems.push_back(
                    {label->sortingOrder, object.Position().z, worldItems.size(), nullptr, label});
            }
        }
    }
    for (SceneObject& child : object.Children()) {
        Collect(child, world);
    }
}

void SceneRenderer::DrawWorld(const Camera& camera, int width, int height) {
    // The orthographic size is half the view's height: 720 pixels and a size of 5 give 72 pixels
    // per unit, and 1280 pixels of width then show about 17.8 units.
    const float pixelsPerUnit = static_cast<float>(height) / (2.0f * camera.OrthographicSize());
    const Vector3 centre = camera.Owner().Position();
    const float viewWidth = static_cast<float>(width) / pixelsPerUnit;
    const float viewHeight = 2.0f * camera.OrthographicSize();
    const Rect view{centre.x - viewWidth / 2.0f, centre.y - viewHeight / 2.0f, viewWidth, viewHeight};

    // Kept beyond this call for PrepareOneHidden, which must place hidden sprites exactly as they
    // would be drawn.
    worldView = {view, pixelsPerUnit, height};
    // Hierarchy order decides among equals (a stable sort would too, but allocates every frame).
    std::sort(worldItems.begin(), worldItems.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        // The larger z is drawn first, so an item with a smaller z covers it.
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.hierarchyOrder < b.hierarchyOrder;
    });
    for (const WorldItem& item : worldItems) {
        if (item.sprite != nullptr) {
            painter.Draw(item.sprite->sprite, PlacementOf(*item.sprite, worldView));
        } else {
            DrawLabel(*item.label, view, pixelsPerUnit, height);
        }
    }
}

// Turns world units with y up into pixels with y down, so the sprite's upper edge gives the
// target's top: at height 720, 72 pixels per unit and a view starting at y = -5, an upper edge at
// y = 1 lands at 720 - 6 * 72 = 288.
SpritePainter::Placement SceneRenderer::PlacementOf(const SpriteRenderer& sprite, const WorldView& world) {
    const Rect& view = world.view;
    const float pixelsPerUnit = world.pixelsPerUnit;
    const int height = world.height;
    const Rect bounds = sprite.Bounds();
    SpritePainter::Placement placement;
    placement.target = {(bounds.x - view.x) * pixelsPerUnit,
                        static_cast<float>(height) - (bounds.YMax() - view.y) * pixelsPerUnit,
                        bounds.width * pixelsPerUnit, bounds.height * pixelsPerUnit};
    placement.tint = ToSdlColor(sprite.color);
    // World angles turn anticlockwise with y up; on the screen y points down.
    placement.rotation = -sprite.Owner().Rotation();
    const Vector3 scale = sprite.Owner().LossyScale();
    // A negative scale mirrors the sprite as its flip flag does, and the two cancel out when both
    // are set.
    const bool flipX = sprite.flipX != (scale.x < 0.0f);
    const bool flipY = sprite.flipY != (scale.y < 0.0f);
    placement.flip =
        static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    // A sprite's own pixels are 1/pixelsPerUnit world units each.
    placement.spriteScale = sprite.pixelsPerUnit > 0.0f ? pixelsPerUnit / sprite.pixelsPerUnit : 1.0f;
    return placement;
}

// Renders the label as one block, places it by its alignment and centres it vertically on the
// object's position.
void SceneRenderer::DrawLabel(WorldText& label, const Rect& view, float pixelsPerUnit, int height) {
    // The absolute value keeps a vertically mirrored label at a positive size; its text is not
    // mirrored.
    const float linePixels = label.fontSize * std::abs(label.Owner().LossyScale().y) * pixelsPerUnit;
    if (linePixels < 1.0f) {
        return;
    }
    const TextLayoutOptions options{text.Fonts().SizeForLineHeight(linePixels),
                                    ToHorizontalAlignment(label.alignment), 0};
    ToDrawRuns(label.Runs(), label.color, Color::White(), labelRuns);
    const Uint8 alpha = TakeSharedAlpha(labelRuns);
    const double degrees = -label.Owner().Rotation();
    const TextTexture block = text.RenderLine(labelRuns, options);
    const Vector3 anchor = label.Owner().Position();
    const float anchorX = (anchor.x - view.x) * pixelsPerUnit;
    const float anchorY = static_cast<float>(height) - (anchor.y - view.y) * pixelsPerUnit;
    // x is the block's left edge: for a block 100 wide with its anchor at 400 it is 400 when
    // left-aligned, 350 centred and 300 right-aligned. The pivot passed to Copy is measured from
    // that edge, here 0, 50 or 100, so the anchor itself stays in place as the label turns.
    float x = anchorX;
    if (label.alignment == TextAlignment::Center) {
        x -= static_cast<float>(block.width) / 2.0f;
    } else if (label.alignment == TextAlignment::Right) {
        x -= static_cast<float>(block.width);
    }
    const float y = anchorY - static_cast<float>(block.height) / 2.0f;
    // The label turns about its anchor, anticlockwise in the world as the screen's y points down.
    text.Copy(block, x, y, alpha, degrees, {anchorX - x, anchorY - y});
}

} // namespace Engine::Sdl
