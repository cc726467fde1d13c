// What sound costs a race frame: the shipped race with its sounds on the mixer (SDL's dummy audio
// driver, which mixes on its own thread as a real device would), switched on and switched off, and
// without any sound at all; and playing one loaded sound. Its own program, so the allocation
// counting below sees only these benchmarks.
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/audio/SoundFolder.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/GameComponentTypes.h"
#include "game/ZintraController.h"
#include "game/race/PiDigits.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "platform/mixer/MixerAudioOutput.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "tests/common/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

ZINTRA_COUNTING_ALLOCATOR

namespace {

const std::filesystem::path ASSETS = ZINTRA_BENCH_ASSETS;
constexpr float FRAME = 1.0f / 60.0f;
// A key every quarter second, a brisk player's pace: four notes a second.
constexpr int FRAMES_PER_KEY = 15;
constexpr int RACE_LENGTH = 1000;

enum class Sound { None, Off, On };

class SoundedRace {
public:
    explicit SoundedRace(Sound sound) : data(std::filesystem::temp_directory_path() / "zintra-sound-bench") {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        Engine::AnimatorControllerLibrary::SetAssetFolder(ASSETS);
        Zintra::GameComponentTypes::Register(Engine::Settings::Load(ASSETS / "settings.json", data / "none"));
        Engine::ApplicationOptions options;
        options.dataDirectory = data;
        scene = std::make_unique<Engine::Scene>(std::make_unique<Engine::HeadlessApplication>(options));
        scene->Input().SetScreenSize(1080, 1920);
        std::vector<const char*> files = {"scenes/quib.json", "scenes/game.json"};
        if (sound != Sound::None) {
            const std::vector<std::string> names = Engine::SoundFolder::Names(ASSETS / "sounds");
            scene->Audio().Connect(names,
                                   std::make_unique<Engine::Sdl::MixerAudioOutput>(ASSETS / "sounds", names));
            files.push_back("scenes/sounds.json");
        }
        for (const char* file : files) {
            Engine::SceneFile::Load(*scene, ASSETS / file);
        }
        game = &Zintra::ZintraController::Instance(*scene);
        scene->RunFrame(FRAME);
        scene->Audio().SetOn(sound == Sound::On);
        game->OnDistanceRaceSelected(RACE_LENGTH);
        // Past the start, so every layer has filled its pools.
        for (int i = 0; i < 40 * FRAMES_PER_KEY; ++i) {
            Step();
        }
        (void)scene->Audio().TakeHistory();
    }
    ~SoundedRace() {
        scene.reset();
        std::filesystem::remove_all(data);
    }

    // One frame; the next digit of pi every FRAMES_PER_KEY frames, a new race when one ends.
    void Step() {
        if (++frame % FRAMES_PER_KEY == 0) {
            if (game->TotalCorrectInputs() >= RACE_LENGTH - 1) {
                game->OnDistanceRaceSelected(RACE_LENGTH);
            }
            const char digit = Zintra::PiDigits::PiString[static_cast<size_t>(game->CurrentPiDigit() - 1)];
            scene->Input().PressKey(Engine::Input::DigitKey(digit - '0'));
        }
        scene->RunFrame(FRAME);
    }

    Engine::Scene& Scene() { return *scene; }

private:
    std::filesystem::path data;
    std::unique_ptr<Engine::Scene> scene;
    Zintra::ZintraController* game = nullptr;
    long frame = 0;
};

void RaceFrame(benchmark::State& state, Sound sound) {
    SoundedRace race(sound);
    long allocations = 0;
    for (auto _ : state) {
        TestSupport::CountingAllocator::Start();
        race.Step();
        allocations += TestSupport::CountingAllocator::Stop();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / frames;
    const Engine::Audio::Played played = race.Scene().Audio().TakeHistory();
    state.counters["soundsPerFrame"] = static_cast<double>(played.names.size() + played.dropped) / frames;
}

// The same frame drawn by the software renderer at the window's size, as a share of a whole frame.
void RaceFrameDrawn(benchmark::State& state, Sound sound) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    constexpr int WIDTH = 540;
    constexpr int HEIGHT = 960;
    Engine::Sdl::RenderingServices services(ASSETS / "sprites", "/usr/share/fonts/truetype/dejavu");
    SoundedRace race(sound);
    Engine::Sdl::SoftwareCanvas canvas(WIDTH, HEIGHT);
    Engine::Sdl::SceneRenderer renderer(canvas.Renderer(), services);
    for (auto _ : state) {
        race.Step();
        renderer.Render(race.Scene(), WIDTH, HEIGHT);
        SDL_RenderPresent(canvas.Renderer());
    }
}

void BM_RaceFrameWithoutSound(benchmark::State& state) {
    RaceFrame(state, Sound::None);
}
void BM_RaceFrameSoundSwitchedOff(benchmark::State& state) {
    RaceFrame(state, Sound::Off);
}
void BM_RaceFrameSoundOn(benchmark::State& state) {
    RaceFrame(state, Sound::On);
}

void BM_RaceFrameDrawnSoundSwitchedOff(benchmark::State& state) {
    RaceFrameDrawn(state, Sound::Off);
}
void BM_RaceFrameDrawnSoundOn(benchmark::State& state) {
    RaceFrameDrawn(state, Sound::On);
}

// One note started on the mixer, as the game plays one for a digit.
void BM_PlayLoadedSound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Audio audio;
    const std::vector<std::string> names = Engine::SoundFolder::Names(ASSETS / "sounds");
    audio.Connect(names, std::make_unique<Engine::Sdl::MixerAudioOutput>(ASSETS / "sounds", names));
    long allocations = 0;
    long played = 0;
    for (auto _ : state) {
        TestSupport::CountingAllocator::Start();
        audio.Play("digit-3");
        allocations += TestSupport::CountingAllocator::Stop();
        // The history keeps the latest only; taking it now and then keeps the loop honest about it.
        if (++played % static_cast<long>(Engine::Audio::HISTORY_SIZE) == 0) {
            state.PauseTiming();
            (void)audio.TakeHistory();
            state.ResumeTiming();
        }
    }
    state.counters["allocationsPerPlay"] = static_cast<double>(allocations) / static_cast<double>(played);
}

BENCHMARK(BM_RaceFrameWithoutSound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameSoundSwitchedOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameSoundOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameDrawnSoundSwitchedOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceFrameDrawnSoundOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayLoadedSound)->Unit(benchmark::kNanosecond);

} // namespace
