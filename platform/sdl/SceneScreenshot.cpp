/*
 * Renders a scene into an in-memory canvas, rebuilt when the scene's screen size changes, and can
 * write the result to a PNG.
 */
#include "platform/sdl/SceneScreenshot.h"

#include "engine/scene/Scene.h"

namespace Engine::Sdl {

void SceneScreenshot::Draw(Scene& scene) {
    const int width = scene.Input().ScreenWidth();
    const int height = scene.Input().ScreenHeight();
    if (!canvas || canvas->Width() != width || canvas->Height() != height) {
        // The scene renderer draws through the old canvas's SDL renderer, so it has to go first.
        renderer.reset();
        canvas = std::make_unique<SoftwareCanvas>(width, height);
        renderer = std::make_unique<SceneRenderer>(canvas->Renderer(), services);
    }
    renderer->Render(scene, width, height);
    SDL_RenderPresent(canvas->Renderer());
}

bool SceneScreenshot::Save(Scene& scene, const std::filesystem::path& file) {
    Draw(scene);
    return canvas->SavePng(file);
}

} // namespace Engine::Sdl
