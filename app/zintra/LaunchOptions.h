#pragma once

#include "engine/app/ApplicationOptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Zintra::App {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Everything the command line can say, for every mode of the program.
struct LaunchOptions {
    static constexpr ScreenSize DEFAULT_HEADLESS_SCREEN{1080, 1920};
    static constexpr ScreenSize DEFAULT_WINDOW{540, 960};

    bool headless = false;
    std::string script; // "-" for standard input
    int framesPerSecond = 60;
    ScreenSize screen = DEFAULT_HEADLESS_SCREEN;
    ScreenSize window = DEFAULT_WINDOW;
    std::optional<int> seed;
    // Loaded in order into one scene; references may point into files loaded before.
    std::vector<std::filesystem::path> scenes;
    // Writes what the window shows after its first frames to this PNG, then quits.
    std::filesystem::path windowCapture;
    // Prints when the first frame was drawn and, in the window, the measured frame times.
    bool fpsReport = false;
    Engine::ApplicationOptions application;
    // Override the settings "Backend" and "TitleId".
    std::optional<std::string> backend;
    std::optional<std::string> titleId;
    // The words after "data", when the data tool was asked for.
    std::optional<std::vector<std::string>> dataToolArgs;
};

} // namespace Zintra::App
