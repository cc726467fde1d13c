/*
 * Opens a window with a renderer and drives a scene in it until the window closes or the app asks
 * to quit. Each pass of the loop reads the sizes, empties the event queue into the scene's input,
 * runs the scene for the time measured, draws it, presents it and then waits for the next frame.
 * The vsync flag found in the constructor decides whether that wait uses the pacer. Frame dumps
 * and time reports hook into fixed points of the same loop, so its order matters to them as well.
 */
#include "platform/sdl/DesktopWindow.h"

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "engine/time/ProcessClock.h"
#include "engine/time/StartupTrace.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FramePacing.h"
#include "platform/sdl/FrameTimeReport.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlEventTranslator.h"

#include <SDL2/SDL_image.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace Engine::Sdl {

namespace {
// Falls through from one kind of renderer to the next: software first if RendererChoice says so,
// then accelerated with vsync, then software as the last resort. The result can still be null,
// which the constructor checks.
RendererPointer MakeRenderer(SDL_Window* window) {
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    if (RendererChoice::For(videoDriver != nullptr ? videoDriver : "",
                            SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) ==
        RendererChoice::Renderer::Software) {
        // Set before the renderer is made, so that SDL does not use a 3D device just to bring the
        // software picture to the window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (RendererPointer software{SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)}) {
            Log::Info("DesktopWindow: no graphics device, so no OpenGL renderer is made.");
            return software;
        }
    }
    if (RendererPointer accelerated{
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)}) {
        return accelerated;
    }
    // The error text is read before the next SDL call, which could replace it.
    Log::Warning(std::string("DesktopWindow: no accelerated renderer (") + SDL_GetError() +
                 "), drawing in software.");
    return RendererPointer{SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)};
}
} // namespace

DesktopWindow::DesktopWindow(const DesktopOptions& desktopOptions) : options(desktopOptions) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("DesktopWindow: cannot start SDL video: ") + SDL_GetError());
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one is.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The first click on an unfocused window is a tap too, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        throw std::runtime_error(std::string("DesktopWindow: cannot open the window: ") + SDL_GetError());
    }
    renderer = MakeRenderer(window.get());
    if (!renderer) {
        throw std::runtime_error(std::string("DesktopWindow: cannot make a renderer: ") + SDL_GetError());
    }
    StartupTrace::Mark("window and renderer made");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0) {
        // SDL's software renderer takes the vsync flag but copies to the window at once.
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        Log::Info(std::string("DesktopWindow: drawing with ") + info.name + (vsync ? " and vsync." : "."));
    }
}

DesktopWindow::~DesktopWindow() {
    // The renderer draws into the window, so it goes first, and both must go before the video
    // subsystem stops. Left to the members' own destructors, they would be freed only after that.
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int DesktopWindow::Run(Scene& scene, RenderingServices& services) {
    SceneRenderer sceneRenderer(renderer.get(), services);
    SdlEventTranslator translator;
    SDL_StartTextInput();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    FramePacer pacer = FramePacer::ForSdl(options.framesPerSecond);
    std::optional<FrameTimeReport> report;
    if (options.fpsReport) {
        report.emplace(std::cout, frequency);
    }
    bool shownOne = false;
    while (true) {
        // Read again on each pass because the window can be resized. The two sizes differ on
        // high-DPI screens: a window 540 wide may have an output 1080 pixels wide.
        int windowWidth = 0;
        int windowHeight = 0;
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer.get(), &outputWidth, &outputHeight);
        translator.SetSizes(windowWidth, windowHeight, outputWidth, outputHeight);
        // An output without area is not passed on, so the scene keeps the last usable screen size.
        if (outputWidth > 0 && outputHeight > 0) {
            scene.Input().SetScreenSize(outputWidth, outputHeight);
        }

        SDL_Event event;
        // The queue is emptied before the scene runs, so input that has arrived counts in this
        // very frame.
        while (SDL_PollEvent(&event)) {
            switch (translator.Translate(event, scene.Input())) {
            case SdlEventTranslator::Outcome::CloseRequested:
                // This path returns without another frame, so the report is finished here as well
                // as at the normal end.
                if (report) {
                    report->Finish();
                }
                // Closing the window is leaving the app: save as on a pause, then quit.
                scene.SendApplicationPause(true);
                scene.SendApplicationQuit();
                return 0;
            case SdlEventTranslator::Outcome::Paused:
                scene.SendApplicationPause(true);
                break;
            case SdlEventTranslator::Outcome::Resumed:
                scene.SendApplicationPause(false);
                break;
            case SdlEventTranslator::Outcome::Handled:
                break;
            }
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const float deltaSeconds =
            static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
        // Taken before the frame's work, so the next delta also covers this frame's drawing,
        // presenting and waiting. At a frequency of 1,000,000 ticks a second, 20,000 ticks between
        // two readings give 0.02 seconds.
        last = now;
        scene.RunFrame(deltaSeconds);
        if (!shownOne) {
            StartupTrace::Mark("first frame run");
        }
        sceneRenderer.Render(scene, outputWidth, outputHeight);
        if (!shownOne) {
            StartupTrace::Mark("first frame drawn");
        }
        // Frames are counted only when a dump file is set. The count is raised before the
        // comparison, so 30 means the thirtieth frame, and the equality keeps later frames from
        // writing again.
        if (options.frameDumpFile && ++frame == options.frameDumpAfterFrames) {
            // Read before presenting: the back buffer's content is undefined afterwards.
            DumpFrame(outputWidth, outputHeight);
            if (options.quitAfterFrameDump) {
                // Only asks to quit: this frame is still presented, and the loop ends at the
                // QuitRequested test below.
                scene.App().Quit();
            }
        }
        // Taken before presenting, because with vsync the present call can block until the display
        // is ready, and that wait is not work.
        const Uint64 workDone = SDL_GetPerformanceCounter();
        SDL_RenderPresent(renderer.get());
        if (!shownOne) {
            shownOne = true;
            StartupTrace::Mark("first frame shown");
            if (report) {
                std::cout << "first frame shown " << std::lround(ProcessClock::MillisecondsSinceStart())
                          << " ms after the start" << std::endl;
            }
        }
        if (report) {
            report->Frame(SDL_GetPerformanceCounter(), workDone - now);
        }
        // Tested after presenting, so the last frame is shown. Unlike closing the window, this
        // path sends no pause hook.
        if (scene.App().QuitRequested()) {
            if (report) {
                report->Finish();
            }
            scene.SendApplicationQuit();
            return 0;
        }
        // With vsync the present call has already held the loop back, so the pacer is left alone;
        // in a browser build both arguments are ignored and the page's next animation frame is
        // awaited.
        WaitForNextFrame(vsync, pacer);
    }
}

// The caller must have set frameDumpFile, which is used unchecked here. The steps stop at the
// first failure, and a failure is only logged, so the loop goes on.
void DesktopWindow::DumpFrame(int width, int height) const {
    SurfacePointer picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture ||
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                             picture->pitch) != 0 ||
        IMG_SavePNG(picture.get(), options.frameDumpFile->string().c_str()) != 0) {
        Log::Error("DesktopWindow: cannot write the frame to " + options.frameDumpFile->string() + ": " +
                   SDL_GetError());
        return;
    }
    Log::Info("DesktopWindow: wrote frame " + std::to_string(options.frameDumpAfterFrames) + " to " +
              options.frameDumpFile->string());
}

// Blocks until the loop ends; the window and its renderer are gone once the exit code is returned.
int RunDesktop(Scene& scene, RenderingServices& services, const DesktopOptions& options) {
    DesktopWindow window(options);
    return window.Run(scene, services);
}

} // namespace Engine::Sdl
