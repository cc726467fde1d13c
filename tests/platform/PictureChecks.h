#pragma once

#include "platform/sdl/SoftwareCanvas.h"

#include <string>

namespace TestSupport {

// Reading a rendered picture in the engine's screen terms (origin bottom-left, y up).
class PictureChecks {
public:
    explicit PictureChecks(const Engine::Sdl::SoftwareCanvas& canvas) : canvas(canvas) {}

    // The colour at a screen point, as "#RRGGBB" so a failure shows what was there.
    std::string HexAt(int x, int y) const;
    SDL_Color At(int x, int y) const { return canvas.PixelAt(x, canvas.Height() - 1 - y); }
    // Pixels of the screen rectangle [x0, x1) x [y0, y1) within tolerance of each channel of colour.
    int CountNear(int x0, int y0, int x1, int y1, const std::string& hex, int tolerance = 24) const;

private:
    const Engine::Sdl::SoftwareCanvas& canvas;
};

} // namespace TestSupport
