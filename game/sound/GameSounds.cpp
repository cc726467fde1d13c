/*
 * Turns race events and on-screen changes into sounds in two ways: entered digits arrive through
 * an event and sound at once, while fanfares, flag ticks and surprises come from comparing each
 * frame with the one before. Awake applies the saved switch, and Start takes the first readings,
 * so Update reacts to changes and not to how the scene began. Update stores the new readings after
 * comparing them, an order each cue depends on. SoundCues decides which sound fits, and Play hands
 * it to the scene's audio.
 */
#include "game/sound/GameSounds.h"

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/routines/WaitSeconds.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ZintraController.h"
#include "game/background/PopupBearLayerController.h"
#include "game/background/RunningBearLayerController.h"
#include "game/background/UFOLayerController.h"
#include "game/sound/SoundCues.h"
#include "game/sound/SoundSwitchFile.h"

#include <algorithm>
#include <cmath>

namespace Zintra {

namespace {
constexpr const char* FALL_ROUTINE = "FallSound";
constexpr const char* DEVELOPMENT_BUILD_SETTING = "DevelopmentBuild";

using DigitEnteredHandler = Engine::EventHandler<DigitEnteredArgs, ZintraController>;

// Limits the flag tick to these two states: a jump of the position in any other state stays
// silent, though lastFlags still follows it.
bool InRace(GameStateEnum state) {
    return state == GameStateEnum::FixedLengthRaceActive || state == GameStateEnum::Training;
}
} // namespace

void GameSounds::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Field("QuietButtons", QuietButtons);
}

bool GameSounds::SoundOn() const {
    return GetScene().Audio().IsOn();
}

void GameSounds::SetSoundOn(bool on) {
    // The audio changes first, so a failed write, which Save logs, still leaves the switch as
    // chosen for this run.
    GetScene().Audio().SetOn(on);
    SoundSwitchFile(App().PersistentDataPath()).Save(on);
}

void GameSounds::Awake() {
    Engine::Audio& audio = GetScene().Audio();
    audio.SetOn(SoundSwitchFile(App().PersistentDataPath()).Load());
    audio.SetButtonSound(std::string(SoundCues::CLICK));
    developmentBuild = ZintraController::GameSettings().GetBool(DEVELOPMENT_BUILD_SETTING);
}

void GameSounds::Start() {
    Engine::Scene& scene = GetScene();
    for (Engine::Button* button : scene.FindObjectsOfType<Engine::Button>(true)) {
        if (std::find(QuietButtons.begin(), QuietButtons.end(), button->Owner().Name()) !=
            QuietButtons.end()) {
            button->SetPlaysButtonSound(false);
        }
    }
    controller = scene.FindObjectOfType<ZintraController>(true);
    if (controller != nullptr) {
        digitEntered =
            controller->DigitEntered.Subscribe(DigitEnteredHandler::Bind(this, &GameSounds::OnDigitEntered));
        // Without these first readings the defaults (MainMenu, 0) would count as the previous
        // frame, and a scene that starts on NewRaceRecordScreen would play its fanfare in the
        // first Update.
        lastState = controller->GameState();
        lastFlags = FlagsPassed();
    }
    for (const auto* layer : scene.FindObjectsOfType<UFOLayerController>(true)) {
        // The third value is the layer's present state, so a surprise already showing at the start
        // stays silent until it has hidden and come back.
        surprises.push_back({layer, SoundCues::UFO, layer->EggShowing()});
    }
    for (const auto* layer : scene.FindObjectsOfType<RunningBearLayerController>(true)) {
        surprises.push_back({layer, SoundCues::RUNNING_BEAR, layer->EggShowing()});
    }
    for (const auto* layer : scene.FindObjectsOfType<PopupBearLayerController>(true)) {
        surprises.push_back({layer, SoundCues::POPUP_BEAR, layer->EggShowing()});
    }
}

void GameSounds::Update() {
    if (developmentBuild && Input().GetKeyDown(Engine::KeyCode::F8)) {
        SetSoundOn(!SoundOn());
        Engine::Log::Info(SoundOn() ? "Sound: on" : "Sound: off");
    }
    // A sound plays on the step from hidden to showing, once per appearance. The loop stands
    // before the controller check so surprises sound in a scene without one.
    for (Surprise& surprise : surprises) {
        const bool showing = surprise.layer->EggShowing();
        if (showing && !surprise.showing) {
            Play(surprise.sound);
        }
        surprise.showing = showing;
    }
    if (controller == nullptr) {
        return;
    }
    const GameStateEnum state = controller->GameState();
    if (const auto fanfare = SoundCues::ForStateChange(lastState, state)) {
        Play(*fanfare);
    }
    const int flags = FlagsPassed();
    // Going from 9 to 10 flags ticks, since 10 / 10 = 1 exceeds 9 / 10 = 0; 10 to 11 does not. A
    // jump from 8 to 21 gives one tick, not two.
    if (InRace(state) && SoundCues::PassesTickFlag(lastFlags, flags)) {
        Play(SoundCues::FLAG_TICK);
    }
    lastState = state;
    lastFlags = flags;
}

// A right digit outside 0 to 9 has no note and ends here in silence. The state that decides on the
// fall is read at the mistake, not after the delay.
void GameSounds::OnDigitEntered(ZintraController* sender, const DigitEnteredArgs& args) {
    if (args.correct) {
        if (const auto note = SoundCues::DigitNote(args.digit)) {
            Play(*note);
        }
        return;
    }
    Play(SoundCues::MISTAKE);
    // Training starts over where it began; only a race trips the Quib.
    if (sender->GameState() != GameStateEnum::Training) {
        StartRoutine(FALL_ROUTINE, FallAfterMistake());
    }
}

Engine::Routine GameSounds::FallAfterMistake() {
    co_await Engine::WaitSeconds{FALL_DELAY_SECONDS};
    Play(SoundCues::FALL);
}

void GameSounds::Play(std::string_view sound) {
    GetScene().Audio().Play(sound);
}

// The floor matters below zero, where a bare cast would round toward zero: half a separation
// before the origin gives -1, not 0. It reads the controller unchecked, so callers test for null
// first.
int GameSounds::FlagsPassed() const {
    return static_cast<int>(
        std::floor(controller->CurrentPlayerPosition() / ZintraController::UnitsPerPiMarkerSeparation));
}

} // namespace Zintra
