#pragma once

#include "platform/sdl/SdlPointers.h"

#include <filesystem>

namespace Engine::Sdl {

// An offscreen picture with SDL's software renderer drawing into it: what headless runs, screenshots
// and tests draw on. Needs no display and no video driver.
class SoftwareCanvas {
public:
    // Throws std::runtime_error when SDL cannot make the surface or renderer.
    SoftwareCanvas(int width, int height);
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* Renderer() const { return renderer.get(); }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }

    // The colour at a pixel inside the picture.
    SDL_Color PixelAt(int x, int y) const;

    // Writes the picture as a PNG; false (and a logged error) when the file cannot be written.
    [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;

private:
    // Declared in this order so the renderer goes before the surface it draws on.
    SurfacePointer surface;
    RendererPointer renderer;
};

} // namespace Engine::Sdl
