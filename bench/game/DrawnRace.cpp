/*
 * Puts a recorded race and its software drawing together and warms them up: the constructor plays
 * 160 frames, each simulated and drawn, before a caller can measure anything.
 */
#include "bench/game/DrawnRace.h"

#include "platform/sdl/FontLibrary.h"

#include <cstdlib>

namespace Bench {

namespace {

constexpr int FRAMES_TO_SETTLE = 160;

// The software canvas needs no display; set before anything of SDL starts.
std::filesystem::path SpritesWithoutDisplay() {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return RecordedRace::Assets() / "sprites";
}

} // namespace

// services is the first member, so its initialiser sets the video driver before the canvas and
// renderer are built.
DrawnRace::DrawnRace(int width, int height, int framesPerKey)
    : services(SpritesWithoutDisplay(),
               RecordedRace::GameSettings().GetString(Engine::Sdl::FontLibrary::FOLDER_SETTING)),
      race(width, height, framesPerKey), canvas(width, height), renderer(canvas.Renderer(), services) {
    for (int frame = 0; frame < FRAMES_TO_SETTLE; ++frame) {
        Frame();
    }
}

void DrawnRace::Draw() {
    renderer.Render(race.Scene(), race.Width(), race.Height());
    SDL_RenderPresent(canvas.Renderer());
}

} // namespace Bench
