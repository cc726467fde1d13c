/*
 * Gives SDL windows, renderers, textures, surfaces and fonts unique_ptr owners that share one
 * deleter, whose overload is picked by the pointer's type.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace Engine::Sdl {

// Owning handles for SDL objects, so every early return releases what was made.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    // Destroying a renderer also frees its textures, so a TexturePointer must be released before
    // the renderer it came from.
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowPointer = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPointer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePointer = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePointer = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPointer = std::unique_ptr<TTF_Font, SdlDeleter>;

} // namespace Engine::Sdl
