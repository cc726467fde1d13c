#pragma once

#include "engine/core/Subscription.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "game/GameStateEnum.h"
#include "game/race/DigitEnteredArgs.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zintra {

class EasterEggLayerController;
class ZintraController;

// The game's sounds: listens to the race and watches the screens, and plays through the scene's
// audio what fits — a note for every right digit, the mistake (and the Quib's fall in a race), a
// tick each tenth flag, the fanfares of a finish and of the trophy screen, the button click and
// the surprises. It also holds the sound switch, which it reads from the data folder on creation
// (and which F8 flips in development builds).
// One lives in the game scene; without a controller it still clicks and keeps the switch.
class GameSounds : public Engine::Component {
public:
    // After the mistake's own sound, so the two do not blur.
    static constexpr float FALL_DELAY_SECONDS = 0.25f;

    // Buttons that answer with a sound of their own (the number pad's notes, the switch) and so
    // make no click.
    std::vector<std::string> QuietButtons;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    [[nodiscard]] bool SoundOn() const;
    // Switches every sound on or off at once and saves the choice for the next launches.
    void SetSoundOn(bool on);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Surprise {
        const EasterEggLayerController* layer;
        std::string_view sound;
        bool showing;
    };

    void OnDigitEntered(ZintraController* sender, const DigitEnteredArgs& args);
    Engine::Routine FallAfterMistake();
    void Play(std::string_view sound);
    [[nodiscard]] int FlagsPassed() const;

    ZintraController* controller = nullptr;
    Engine::Subscription digitEntered;
    std::vector<Surprise> surprises;
    GameStateEnum lastState = GameStateEnum::MainMenu;
    int lastFlags = 0;
    // F8 switches the sound there.
    bool developmentBuild = false;
};

} // namespace Zintra
