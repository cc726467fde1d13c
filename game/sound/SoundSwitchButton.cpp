/*
 * Flips the switch through GameSounds but draws the icon from the scene audio's own state, polled
 * each frame, so a change made elsewhere shows up without any message between the two. Awake hooks
 * up the click and Start looks up the GameSounds; a tap does nothing while that pointer is null.
 */
#include "game/sound/SoundSwitchButton.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundCues.h"

namespace Zintra {

void SoundSwitchButton::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("Icon", Icon);
    fields.Field("OnSprite", OnSprite);
    fields.Field("OffSprite", OffSprite);
}

void SoundSwitchButton::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) {
        // Its own click would sound before the switch turns on, or be cut off as it turns off.
        button->SetPlaysButtonSound(false);
        button->OnClick().AddListener(
            Engine::ButtonClickedEvent::Handler::Bind(this, &SoundSwitchButton::OnClicked));
    } else {
        Engine::Log::Error("SoundSwitchButton: " + Owner().Name() + " has no Button.");
    }
}

void SoundSwitchButton::OnEnable() {
    ShowSwitch();
}

void SoundSwitchButton::Start() {
    sounds = GetScene().FindObjectOfType<GameSounds>(true);
    if (sounds == nullptr) {
        Engine::Log::Error("SoundSwitchButton: the scene has no GameSounds; " + Owner().Name() +
                           " does nothing.");
    }
    ShowSwitch();
}

void SoundSwitchButton::Update() {
    ShowSwitch();
}

void SoundSwitchButton::OnClicked(Engine::Button*, const Engine::ButtonClickArgs&) {
    if (sounds == nullptr) {
        return;
    }
    const bool on = !sounds->SoundOn();
    sounds->SetSoundOn(on);
    if (on) {
        GetScene().Audio().Play(SoundCues::CLICK);
    }
    ShowSwitch();
}

void SoundSwitchButton::ShowSwitch() {
    // Read from the audio because sounds is still null until Start has run, and OnEnable may draw
    // the icon before that.
    const bool on = GetScene().Audio().IsOn();
    // While shown is false the first sprite is set even if the switch is off and so equals
    // shownOn's default. Later calls pass only on a change.
    if (Icon == nullptr || (shown && on == shownOn)) {
        return;
    }
    Icon->SetSprite(on ? OnSprite : OffSprite);
    shownOn = on;
    shown = true;
}

} // namespace Zintra
