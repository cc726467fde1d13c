#pragma once

#include "bench/game/RecordedRace.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace Bench {

// A RecordedRace drawn by the software renderer on a picture of its own size, already run long
// enough that a steady frame rasterises nothing: a sprite that changes size settles on textures of
// its exact sizes within the first frames.
class DrawnRace {
public:
    DrawnRace(int width, int height, int framesPerKey);

    // One frame: simulated, then drawn.
    void Frame() {
        race.Step();
        Draw();
    }
    void Draw();

    RecordedRace& Race() { return race; }
    Engine::Sdl::SceneRenderer& Renderer() { return renderer; }
    SDL_Renderer* Canvas() { return canvas.Renderer(); }

private:
    Engine::Sdl::RenderingServices services;
    RecordedRace race;
    Engine::Sdl::SoftwareCanvas canvas;
    Engine::Sdl::SceneRenderer renderer;
};

} // namespace Bench
