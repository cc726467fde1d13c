#pragma once

#include "platform/sdl/FrameTimeRecorder.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SdlPointers.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class Scene;
}

namespace Engine::Sdl {

struct DesktopOptions {
    int width = 540;
    int height = 960;
    std::string title = "Zintra";
    // Debugging aid: after this many frames, write what the window shows to a PNG, optionally quitting
    // after it, so the real window can be compared with a headless picture.
    std::optional<std::filesystem::path> frameDumpFile;
    int frameDumpAfterFrames = 30;
    bool quitAfterFrameDump = false;
    // Benchmarks: on closing, write when the first frame showed and each frame's work time here.
    std::optional<std::filesystem::path> frameTimesFile;
};

// The desktop player: a resizable portrait window drawn by SDL's accelerated renderer with vsync
// (software when no accelerated one exists), in output pixels so high-DPI screens stay sharp. Each
// frame hands the engine the real time measured since the last one. Closing the window sends the
// scene the application-pause hook, then the quit hook; a quit asked for by the game ends the loop
// after its frame with the quit hook.
class DesktopWindow {
public:
    // Throws std::runtime_error when SDL cannot open the window.
    explicit DesktopWindow(const DesktopOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Runs until the window closes or the game quits; returns the process exit code.
    int Run(Scene& scene, RenderingServices& services);

    SDL_Renderer* Renderer() const { return renderer.get(); }

private:
    void DumpFrame(int width, int height) const;
    int Close(Scene& scene);

    DesktopOptions options;
    WindowPointer window;
    RendererPointer renderer;
    bool vsync = false;
    // Only when asked for: the list grows by one number a frame.
    std::optional<FrameTimeRecorder> frameTimes;
};

// Opens the window for the scene and plays it (see DesktopWindow).
int RunDesktop(Scene& scene, RenderingServices& services, const DesktopOptions& options = {});

} // namespace Engine::Sdl
