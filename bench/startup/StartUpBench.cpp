// Process start to first drawn frame, as a player waits for it: the game is started as a program
// of its own and timed until it says it has drawn (headless, 1080x1920) or shown (the window,
// 540x960; needs a display, e.g. under xvfb-run) its first frame. Cold: the game's own files (the
// program, the libraries it loads, its assets, fonts and sprite cache) are first dropped from the
// system's file cache (the modules it loads after its first frame too), as after a reboot; warm: straight
// after a run; no sprite cache: warm, but with the sprite cache emptied, as at the very first start or after
// the sprites changed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// ZINTRA_GAME=path times another build of the game, e.g. an older one to compare with.
const std::filesystem::path GAME =
    std::getenv("ZINTRA_GAME") != nullptr ? std::getenv("ZINTRA_GAME") : ZINTRA_EXECUTABLE;
const std::filesystem::path ASSETS = ZINTRA_BENCH_ASSETS;
const std::filesystem::path FONTS = "/usr/share/fonts/truetype/dejavu";

enum class Cache { Cold, Warm, NoSpriteCache };
enum class Mode { Headless, Window };

// The shared libraries a program or module loads, as the dynamic loader lists them.
std::vector<std::filesystem::path> Libraries(const std::filesystem::path& binary) {
    std::vector<std::filesystem::path> libraries;
    const std::string command = "ldd '" + binary.string() + "'";
    FILE* listing = popen(command.c_str(), "r");
    if (listing == nullptr) {
        return libraries;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
        const std::string text = line;
        const size_t arrow = text.find("=> /");
        if (arrow != std::string::npos) {
            libraries.emplace_back(text.substr(arrow + 3, text.find(' ', arrow + 3) - arrow - 3));
        }
    }
    pclose(listing);
    return libraries;
}

void DropFromFileCache(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY);
    if (descriptor >= 0) {
        posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        close(descriptor);
    }
}

void DropGameFiles(const std::filesystem::path& spriteCache) {
    std::vector<std::filesystem::path> files = Libraries(GAME);
    files.push_back(GAME);
    // The modules beside the program, loaded after the first frame, and what they bring.
    std::error_code unreadable;
    for (const auto& item : std::filesystem::directory_iterator(GAME.parent_path(), unreadable)) {
        if (item.path().extension() == ".so") {
            const std::vector<std::filesystem::path> needed = Libraries(item.path());
            files.insert(files.end(), needed.begin(), needed.end());
            files.push_back(item.path());
        }
    }
    for (const auto& folder : {ASSETS, FONTS, spriteCache}) {
        std::error_code missing;
        for (std::filesystem::recursive_directory_iterator item(folder, missing), end;
             !missing && item != end; item.increment(missing)) {
            if (item->is_regular_file()) {
                files.push_back(item->path());
            }
        }
    }
    for (const auto& file : files) {
        DropFromFileCache(file);
    }
}

struct FirstFrame {
    // From starting the program until it printed its first-frame line; -1 when it did not.
    double milliseconds = -1.0;
    // What the game printed: from its static initialisation on, so after the dynamic loader.
    double reportedMilliseconds = 0.0;
};

// Starts the game and times it until it printed its first-frame line; the game then finishes on
// its own.
FirstFrame TimeToFirstFrame(Mode mode, const std::filesystem::path& data,
                            const std::filesystem::path& script) {
    std::vector<std::string> arguments{GAME.string(), "--data-dir", data.string(), "--fps-report"};
    if (mode == Mode::Headless) {
        arguments.insert(arguments.end(),
                         {"--headless", "--screen", "1080x1920", "--script", script.string()});
    } else {
        arguments.insert(arguments.end(),
                         {"--window", "540x960", "--window-capture", (data / "capture.png").string()});
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return {};
    }
    FirstFrame first;
    FILE* lines = fdopen(output[0], "r");
    char line[512];
    while (std::fgets(line, sizeof line, lines) != nullptr) {
        if (std::string(line).starts_with("first frame")) {
            first.milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // "first frame drawn N ms after the start"
            std::sscanf(line, "first frame %*s %lf", &first.reportedMilliseconds);
            break;
        }
    }
    fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    return first;
}

void BM_StartUp(benchmark::State& state, Mode mode, Cache cache) {
    if (mode == Mode::Window && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zintra-start-up-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "first-frame.script";
    std::ofstream(script) << "frames 1\nscreenshot " << (folder / "first.png").string() << "\nquit\n";
    // The game's own sprite cache, left alone by the runs; the warm-up run fills it.
    const std::filesystem::path cacheHome = folder / "cache";
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    TimeToFirstFrame(mode, folder / "warm-up", script);
    std::vector<double> times;
    std::vector<double> beforeMain;
    for (auto _ : state) {
        // Every run a first launch: no saved data yet.
        const std::filesystem::path data = folder / "data";
        std::filesystem::remove_all(data);
        if (cache == Cache::Cold) {
            DropGameFiles(cacheHome);
        } else if (cache == Cache::NoSpriteCache) {
            // Only the game's own: the graphics driver keeps its shader cache beside it.
            std::filesystem::remove_all(cacheHome / "zintra");
        }
        const FirstFrame first = TimeToFirstFrame(mode, data, script);
        const double milliseconds = first.milliseconds;
        if (milliseconds < 0.0) {
            state.SkipWithError("the game did not report its first frame");
            break;
        }
        state.SetIterationTime(milliseconds / 1000.0);
        times.push_back(milliseconds);
        beforeMain.push_back(milliseconds - first.reportedMilliseconds);
    }
    // On a busy machine a few slow starts move the mean; the median and the fastest say more.
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["fastest_ms"] = times.front();
        // Starting the program and loading its libraries, before the game's own code runs.
        std::sort(beforeMain.begin(), beforeMain.end());
        state.counters["before_main_ms"] = beforeMain[beforeMain.size() / 2];
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_StartUp, HeadlessCold, Mode::Headless, Cache::Cold)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, HeadlessWarm, Mode::Headless, Cache::Warm)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, HeadlessNoSpriteCache, Mode::Headless, Cache::NoSpriteCache)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, WindowCold, Mode::Window, Cache::Cold)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, WindowWarm, Mode::Window, Cache::Warm)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, WindowNoSpriteCache, Mode::Window, Cache::NoSpriteCache)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
