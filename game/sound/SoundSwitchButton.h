#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Button;
class Image;
struct ButtonClickArgs;
} // namespace Engine

namespace Zintra {

class GameSounds;

// The sound on/off button: a tap flips the game's sound switch (turning it on answers with the
// click), and the icon always shows the switch as it stands, so the title screen's and the pause
// panel's buttons agree. It goes on an object with a Button; the scene needs a GameSounds.
class SoundSwitchButton : public Engine::Component {
public:
    Engine::Image* Icon = nullptr;
    std::string OnSprite = "sound_on";
    std::string OffSprite = "sound_off";

    void DescribeFields(Engine::FieldVisitor& fields) override;

protected:
    void Awake() override;
    // Shows the switch as it stands the moment its panel appears, before the first Update.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void OnClicked(Engine::Button* sender, const Engine::ButtonClickArgs& args);
    void ShowSwitch();

    GameSounds* sounds = nullptr;
    bool shownOn = false;
    bool shown = false;
};

} // namespace Zintra
