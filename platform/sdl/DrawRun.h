#pragma once

#include <SDL2/SDL_pixels.h>

#include <string>
#include <vector>

namespace Engine::Sdl {

// A stretch of text drawn in one colour and weight (what rich-text markup becomes).
struct DrawRun {
    std::string text;
    SDL_Color color{255, 255, 255, 255};
    bool bold = false;
};

enum class HorizontalAlignment { Left, Center, Right };

struct TextLayoutOptions {
    int pixelSize = 16;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    // Lines break between words to fit this many pixels; 0 breaks only at newlines.
    int wrapWidth = 0;
};

using DrawRuns = std::vector<DrawRun>;

} // namespace Engine::Sdl
