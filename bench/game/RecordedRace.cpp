/*
 * Starts the game in a headless scene, taps from the title to a race and then types pi at a fixed
 * rhythm. Taps, waits and steps all advance the scene by the same 1/60 s, and the random generator
 * has a fixed seed, so runs with equal arguments follow the same course. The constructor does
 * everything up to the fortieth key; from then on the caller drives the race with Step.
 */
#include "bench/game/RecordedRace.h"

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "engine/ui/UiQueries.h"
#include "game/AvatarComponentTypes.h"
#include "game/GameComponentTypes.h"
#include "game/ZintraController.h"
#include "game/race/PiDigits.h"
#include "library/ui/UserInterfaceComponentTypes.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace Bench {

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int RACE_LENGTH = 1000;
// Past the start, so every layer has filled its pools and every sprite size of a race was seen.
constexpr int KEYS_BEFORE_MEASURING = 40;

} // namespace

const std::filesystem::path& RecordedRace::Assets() {
    // Built on first use, so it is ready for DrawnRace, whose initialisers call this before any
    // RecordedRace exists.
    static const std::filesystem::path assets = ZINTRA_BENCH_ASSETS;
    return assets;
}

const Engine::Settings& RecordedRace::GameSettings() {
    // Loaded once per process and shared by all races. The second path is not meant to exist,
    // which leaves the shipped file as the only source.
    static const Engine::Settings settings = Engine::Settings::Load(
        Assets() / "settings.json", std::filesystem::path("/nonexistent/settings.json"));
    return settings;
}

RecordedRace::RecordedRace(int width, int height, int framesPerKey)
    : width(width), height(height), framesPerKey(framesPerKey),
      data(std::filesystem::temp_directory_path() / ("zintra-race-bench-" + std::to_string(getpid()))) {
    // The process id in the name keeps simultaneous runs apart; clearing covers an id that has
    // been used before.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Engine::DisplayComponentTypes::Register();
    Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
    Zintra::AvatarComponentTypes::Register();
    Engine::AnimatorControllerLibrary::SetAssetFolder(Assets());
    Zintra::GameComponentTypes::Register(GameSettings(), Assets());
    Engine::ApplicationOptions options;
    options.dataDirectory = data;
    scene = std::make_unique<Engine::Scene>(std::make_unique<Engine::HeadlessApplication>(options));
    scene->Input().SetScreenSize(width, height);
    // Seeded before the scenes load, so random numbers drawn from then on are the same in each
    // run.
    scene->Random().Seed(7);
    for (const char* file : {"scenes/quib.json", "scenes/game.json", "scenes/game-panels.json",
                             "scenes/customization-panels.json", "scenes/top-scores-panels.json"}) {
        Engine::SceneFile::Load(*scene, Assets() / file);
    }
    game = &Zintra::ZintraController::Instance(*scene);
    RunFrames(3);
    // The 60 frames after each tap, one second of game time, give the next screen time to come up.
    // If its button cannot be found, Tap throws.
    Tap("MainMenuButton");
    RunFrames(60);
    Tap("RaceButton");
    RunFrames(60);
    Tap("RACE4Button");
    RunFrames(60);
    for (long i = 0; i < KEYS_BEFORE_MEASURING * framesPerKey; ++i) {
        Step();
    }
}

// The error_code overload is used because an exception leaving a destructor would end the program;
// a folder that cannot be removed is simply left behind.
RecordedRace::~RecordedRace() {
    scene.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

void RecordedRace::Tap(const char* button) {
    const auto target = Engine::UiQueries::FindTopmostButton(*scene, button);
    if (!target) {
        throw std::runtime_error(std::string("RecordedRace: no button ") + button);
    }
    // Press and release each get a frame of their own, so the game sees the touch go down and then
    // up. Both use the centre found before the press, even if the button moves.
    scene->Input().SetTouch(true, target->center);
    RunFrames(1);
    scene->Input().SetTouch(false, target->center);
    RunFrames(1);
}

void RecordedRace::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        scene->RunFrame(FRAME);
    }
}

void RecordedRace::Step() {
    // Counts only steps, not the frames spent in the menus, so the first key comes exactly
    // framesPerKey steps after the last wait. framesPerKey must not be zero.
    if (++frame % framesPerKey == 0) {
        if (game->TotalCorrectInputs() >= RACE_LENGTH - 1) {
            game->OnDistanceRaceSelected(RACE_LENGTH);
        }
        const char digit = Zintra::PiDigits::PiString[static_cast<size_t>(game->CurrentPiDigit() - 1)];
        scene->Input().PressKey(Engine::Input::DigitKey(digit - '0'));
    }
    scene->RunFrame(FRAME);
}

} // namespace Bench
