#pragma once

#include <filesystem>
#include <string>

namespace Engine::Sdl {

// Which of SDL's renderers the window asks for first. On a machine without any graphics device,
// OpenGL can only be Mesa rasterising on the CPU: making it loads a shader compiler (about 100 ms)
// and each frame costs about three times the CPU of SDL's own software renderer. There, on X11,
// the window draws in software straight into the server's shared memory instead (by default SDL
// would present even its software renderer through an OpenGL texture). A renderer the player
// named in SDL_RENDER_DRIVER is left to SDL.
class RendererChoice {
public:
    enum class Renderer { Accelerated, Software };

    // videoDriver as SDL_GetCurrentVideoDriver names it; deviceFolder holds the graphics devices
    // (dri/card*, dri/renderD*, nvidia*).
    static Renderer For(const std::string& videoDriver, bool driverNamedByPlayer,
                        const std::filesystem::path& deviceFolder = "/dev");

    static bool HasGraphicsDevice(const std::filesystem::path& deviceFolder);
};

} // namespace Engine::Sdl
