/*
 * Turns pixels of a rendered canvas into values a test can compare, either one pixel as text or a
 * count of pixels close to a colour; both read through At, which flips y.
 */
#include "tests/platform/PictureChecks.h"

#include "engine/math/Color.h"
#include "platform/sdl/EngineText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace TestSupport {

std::string PictureChecks::HexAt(int x, int y) const {
    const SDL_Color color = At(x, y);
    // One '#', six hex digits and the closing zero fill the 8 bytes exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

int PictureChecks::CountNear(int x0, int y0, int x1, int y1, const std::string& hex, int tolerance) const {
    const SDL_Color wanted = Engine::Sdl::ToSdlColor(Engine::Color::FromHex(hex));
    int count = 0;
    // The rectangle is cut to the canvas, so one reaching outside counts only the part inside, and
    // an empty one gives 0.
    for (int y = std::max(y0, 0); y < std::min(y1, canvas.Height()); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, canvas.Width()); ++x) {
            const SDL_Color pixel = At(x, y);
            // The comparison adds 1 or 0. Alpha is not compared.
            count += std::abs(pixel.r - wanted.r) <= tolerance && std::abs(pixel.g - wanted.g) <= tolerance &&
                     std::abs(pixel.b - wanted.b) <= tolerance;
        }
    }
    return count;
}

} // namespace TestSupport
