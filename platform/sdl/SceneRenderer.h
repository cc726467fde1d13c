#pragma once

#include "platform/sdl/CanvasRenderer.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/SpritePainter.h"
#include "platform/sdl/TextRenderer.h"

namespace Engine {
class Camera;
class Canvas;
class Scene;
class SpriteRenderer;
class WorldText;
} // namespace Engine

namespace Engine::Sdl {

// Draws a scene onto an SDL renderer — the window's or a software canvas's, the same code for both:
// the main camera's background colour, then the world through the orthographic camera (sprites and
// world text by sorting order, then farther first, then hierarchy order), then the canvases on top.
// Sprites are rasterised at the camera's pixels per world unit, so they stay sharp at any size; those
// a frame needs for the first time are rasterised together on several threads.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, RenderingServices& services);

    // One frame over the whole output, width x height pixels. The scene's Input must report the same
    // screen size (the runner sets it), since the camera and the UI layout read it from there.
    void Render(Scene& scene, int width, int height);

    SpriteLibrary& Sprites() { return sprites; }
    TextRenderer& Text() { return text; }
    const SpritePainter& Painter() const { return painter; }

private:
    struct WorldItem {
        int sortingOrder = 0;
        float depth = 0.0f;
        size_t hierarchyOrder = 0;
        SpriteRenderer* sprite = nullptr;
        WorldText* label = nullptr;
    };

    // Where the world is seen from in the frame being drawn.
    struct WorldView {
        Rect view;
        float pixelsPerUnit = 1.0f;
        int height = 0;
    };

    // True when it made any.
    bool RasteriseSpritesOfFirstFrame(Scene& scene, int width, int height);
    void Draw(Scene& scene, int width, int height);
    // world: whether a camera sees the world, so that its sprites and labels are wanted too.
    void Collect(SceneObject& object, bool world);
    void CollectHidden(SceneObject& object);
    // On a frame that made nothing new, one hidden sprite kept to be shown later gets its texture, so
    // that its first appearance (in a race, say) rasterises nothing.
    void PrepareOneHidden();
    void DrawWorld(const Camera& camera, int width, int height);
    static SpritePainter::Placement PlacementOf(const SpriteRenderer& sprite, const WorldView& world);
    void DrawLabel(WorldText& label, const Rect& view, float pixelsPerUnit, int height);

    SDL_Renderer* renderer;
    SpriteLibrary sprites;
    SpritePainter painter;
    TextRenderer text;
    CanvasRenderer canvases;
    std::vector<WorldItem> worldItems;
    std::vector<Canvas*> canvasesInOrder;
    std::vector<SpriteRenderer*> hiddenSprites;
    WorldView worldView;
    DrawRuns labelRuns;
    bool firstFrame = true;
};

} // namespace Engine::Sdl
