// Cost of one frame of a race in the shipped game scene: the simulation alone (controller, layers,
// the Quib's animator, the surprise layers), and the same with the software renderer drawing it.
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/GameComponentTypes.h"
#include "game/ZintraController.h"
#include "game/race/PiDigits.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

const std::filesystem::path ASSETS = ZINTRA_BENCH_ASSETS;
constexpr float FRAME = 1.0f / 60.0f;
// A key every quarter second, a brisk player's pace.
constexpr int FRAMES_PER_KEY = 15;
constexpr int RACE_LENGTH = 1000;

// A distance race in a headless scene, fed with the digits it expects. The constructor does all
// the setup and plays 40 × 15 = 600 frames, ten seconds of game time; after that only Step moves
// it on.
class RaceInProgress {
public:
    RaceInProgress(int width, int height)
        : data(std::filesystem::temp_directory_path() / "zintra-race-bench") {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // Types are registered and the asset folder is set before the scene files are loaded,
        // because loading builds on them.
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        Engine::AnimatorControllerLibrary::SetAssetFolder(ASSETS);
        // The data folder was emptied just above, so "none" does not exist and only the shipped
        // settings.json supplies values.
        Zintra::GameComponentTypes::Register(Engine::Settings::Load(ASSETS / "settings.json", data / "none"));
        Engine::ApplicationOptions options;
        options.dataDirectory = data;
        scene = std::make_unique<Engine::Scene>(std::make_unique<Engine::HeadlessApplication>(options));
        scene->Input().SetScreenSize(width, height);
        for (const char* file : {"scenes/quib.json", "scenes/game.json"}) {
            Engine::SceneFile::Load(*scene, ASSETS / file);
        }
        game = &Zintra::ZintraController::Instance(*scene);
        scene->RunFrame(FRAME);
        game->OnDistanceRaceSelected(RACE_LENGTH);
        // Past the start, so every layer has filled its pools.
        for (int i = 0; i < 40 * FRAMES_PER_KEY; ++i) {
            Step();
        }
    }
    ~RaceInProgress() {
        // The scene goes before its data folder is deleted; left to member destruction, it would
        // go after.
        scene.reset();
        std::filesystem::remove_all(data);
    }

    // One frame; the next digit of pi every FRAMES_PER_KEY frames, a new race when one ends.
    void Step() {
        // The counter is raised before the test, so the first key falls on step 15, not on the
        // first step.
        if (++frame % FRAMES_PER_KEY == 0) {
            // Tested before the key is pressed: at 999 correct inputs a new race begins, and the
            // key below goes to that one. The old race never gets its 1000th digit, so stepping
            // can go on without end.
            if (game->TotalCorrectInputs() >= RACE_LENGTH - 1) {
                game->OnDistanceRaceSelected(RACE_LENGTH);
            }
            // CurrentPiDigit counts from 1 and the string from 0, so digit 1 is read at index 0.
            // Subtracting '0' below turns the character '4' into the number 4.
            const char digit = Zintra::PiDigits::PiString[static_cast<size_t>(game->CurrentPiDigit() - 1)];
            scene->Input().PressKey(Engine::Input::DigitKey(digit - '0'));
        }
        scene->RunFrame(FRAME);
    }

    Engine::Scene& Scene() { return *scene; }
    float Position() const { return game->CurrentPlayerPosition(); }

private:
    std::filesystem::path data;
    std::unique_ptr<Engine::Scene> scene;
    // Not owned; used only while the scene exists.
    Zintra::ZintraController* game = nullptr;
    long frame = 0;
};

void BM_RaceFrameSimulation(benchmark::State& state) {
    RaceInProgress race(1080, 1920);
    // Taken after the warm-up, so unitsRun leaves out the distance covered in the constructor. The
    // counter is a total over all iterations, not a figure per frame.
    const float start = race.Position();
    for (auto _ : state) {
        race.Step();
    }
    state.counters["unitsRun"] = race.Position() - start;
}

void BM_RaceFrameSimulationAndSoftwareRendering(benchmark::State& state) {
    // Set before anything of SDL is created below; the 0 leaves a driver chosen in the environment
    // alone.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Engine::Sdl::RenderingServices services(ASSETS / "sprites", "/usr/share/fonts/truetype/dejavu");
    RaceInProgress race(width, height);
    Engine::Sdl::SoftwareCanvas canvas(width, height);
    Engine::Sdl::SceneRenderer renderer(canvas.Renderer(), services);
    // Drawn once untimed, so that one-off work of the first render stays out of the measurement.
    renderer.Render(race.Scene(), width, height);
    for (auto _ : state) {
        race.Step();
        renderer.Render(race.Scene(), width, height);
        SDL_RenderPresent(canvas.Renderer());
    }
}

BENCHMARK(BM_RaceFrameSimulation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameSimulationAndSoftwareRendering)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace
