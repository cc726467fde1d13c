/*
 * Owns an ARGB8888 surface and an SDL software renderer that draws straight into its pixels, reads
 * single pixels back and saves the picture as a PNG. Construction either yields both objects or
 * throws.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include "engine/Log.h"

#include <SDL2/SDL_image.h>

#include <cassert>
#include <stdexcept>
#include <string>

namespace Engine::Sdl {

// No video subsystem is started: drawing into a surface needs no display at all.
SoftwareCanvas::SoftwareCanvas(int width, int height) {
    // Sprites and text are scaled when drawn; linear filtering keeps their edges smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        throw std::runtime_error("SoftwareCanvas: cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " picture: " + SDL_GetError());
    }
    renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    // When this throws, the surface member is already constructed and frees itself.
    if (!renderer) {
        throw std::runtime_error(std::string("SoftwareCanvas: cannot make a software renderer: ") +
                                 SDL_GetError());
    }
}

SDL_Color SoftwareCanvas::PixelAt(int x, int y) const {
    // The assert is gone in builds with NDEBUG, so callers must keep the position inside the
    // picture themselves.
    assert(x >= 0 && y >= 0 && x < Width() && y < Height() && "SoftwareCanvas::PixelAt outside the picture");
    // Rows lie pitch bytes apart, which may be more than width x 4, so the step to the row is made
    // in bytes and only the column counts in 32-bit pixels.
    const auto* row =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_Color color;
    SDL_GetRGBA(pixel, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

bool SoftwareCanvas::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error("SoftwareCanvas: cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Engine::Sdl
