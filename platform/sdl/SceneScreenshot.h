#pragma once

#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <filesystem>
#include <memory>

namespace Engine::Sdl {

// Pictures of a scene without a display: the window's drawing code on a software canvas the size of
// the scene's screen. Keeps its canvas and caches between pictures; a new screen size makes a new
// canvas.
class SceneScreenshot {
public:
    explicit SceneScreenshot(RenderingServices& services) : services(services) {}

    // Draws the scene as it is now.
    void Draw(Scene& scene);
    // Draws the scene and writes the picture; false (logged) when the file cannot be written.
    [[nodiscard]] bool Save(Scene& scene, const std::filesystem::path& file);

    // The last picture drawn; null before the first.
    const SoftwareCanvas* Canvas() const { return canvas.get(); }

private:
    RenderingServices& services;
    std::unique_ptr<SoftwareCanvas> canvas;
    std::unique_ptr<SceneRenderer> renderer;
};

} // namespace Engine::Sdl
