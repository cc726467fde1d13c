#pragma once

#include "engine/math/Rect.h"
#include "platform/sdl/SpritePainter.h"
#include "platform/sdl/TextRenderer.h"

#include <optional>
#include <set>
#include <vector>

namespace Engine {
class Canvas;
class Image;
class InputField;
class SceneObject;
class Text;
} // namespace Engine

namespace Engine::Sdl {

// Draws the user interface: each canvas in draw order, and inside it every element in hierarchy
// order (a later sibling over an earlier one, children over their parent). Images show their
// current sprite (a button's state sprite included) in their display colour, texts are laid out in
// their rectangles, a focused input field shows its caret, and whatever lies inside a scroll area's
// viewport is clipped to it. Canvas-group fades reach every element through its display colour.
class CanvasRenderer {
public:
    CanvasRenderer(SDL_Renderer* renderer, SpritePainter& painter, TextRenderer& text)
        : renderer(renderer), painter(painter), text(text) {}

    // The root canvases in draw order (see UiGraphics); height: the output's height in pixels (the
    // UI counts y upwards from the bottom).
    void Render(const std::vector<Canvas*>& canvasesInOrder, int height);

private:
    struct PlacedText {
        DrawRuns runs;
        TextLayoutOptions options;
        Uint8 alpha = 255;
    };
    static void Prepare(Text& label, FontLibrary& fonts, float rectWidth, PlacedText& placed);
    void DrawTree(SceneObject& object, float scale, const std::optional<SDL_Rect>& clip);
    void DrawImage(Image& image, float scale);
    void DrawText(Text& label);
    void DrawCaret(InputField& field, float scale);
    SDL_FRect ToScreen(const Rect& rect) const;

    SDL_Renderer* renderer;
    SpritePainter& painter;
    TextRenderer& text;
    int outputHeight = 0;
    std::set<const SceneObject*> clippingObjects;
    // Reused by every text of every frame, so laying one out allocates nothing once it has been seen.
    PlacedText placedText;
};

} // namespace Engine::Sdl
