#pragma once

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
    // Print the measured frame times once a second (see FrameTimeReport) and when the first frame
    // was shown, counted from the process's start.
    bool fpsReport = false;
    // The rate frames are paced at when the display gives no vsync.
    double framesPerSecond = 60.0;
};

// The desktop player: a resizable portrait window drawn by SDL's accelerated renderer with vsync
// (software when no accelerated one exists or the machine has no graphics device, see
// RendererChoice), in output pixels so high-DPI screens stay sharp. Without
// vsync, frames are paced to deadlines one period apart. Each frame hands the engine the real time
// measured since the last one. Closing the window sends the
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

    DesktopOptions options;
    WindowPointer window;
    RendererPointer renderer;
    bool vsync = false;
};

// Opens the window for the scene and plays it (see DesktopWindow).
int RunDesktop(Scene& scene, RenderingServices& services, const DesktopOptions& options = {});

} // namespace Engine::Sdl
