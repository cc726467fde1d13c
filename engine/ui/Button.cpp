/*
 * Turns pointer frames into clicks and keeps the target image's tint and override sprite in step
 * with the button's state. Frames go through ButtonBehavior, whose answer decides whether Click
 * runs. The look is worked out again from the current state each time, so no record of the
 * previous look is needed.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Engine {

void Button::DescribeFields(FieldVisitor& fields) {
    fields.Field("interactable", interactable);
    fields.Reference("targetGraphic", targetGraphic);
    fields.Field("normalColor", normalColor);
    fields.Field("pressedColor", pressedColor);
    fields.Field("disabledColor", disabledColor);
    fields.Field("pressedSprite", pressedSprite);
    fields.Field("disabledSprite", disabledSprite);
    onClick.persistent.Describe(fields, "onClick");
}

void Button::Awake() {
    ApplyVisualState();
}

void Button::Update() {
    // Polled, because a canvas group above or the public fields can change without telling the
    // button.
    ApplyVisualState();
}

void Button::OnDisable() {
    behavior.Cancel();
    ApplyVisualState();
}

void Button::SetInteractable(bool value) {
    interactable = value;
    ApplyVisualState();
}

bool Button::IsInteractable() const {
    return interactable && groupsAbove.Interactable(Owner());
}

void Button::Click() {
    // Before the listeners: one of them may be the switch that turns the sound off.
    if (playsButtonSound) {
        GetScene().Audio().PlayButtonSound();
    }
    onClick.Invoke(this, ButtonClickArgs{});
}

bool Button::OnPointerFrame(const ButtonPointerFrame& frame) {
    const bool clicked = behavior.Step(frame);
    // Applied before the click, so the listeners find the button already drawn as released.
    ApplyVisualState();
    if (clicked) {
        Click();
    }
    return clicked;
}

void Button::CancelPress() {
    behavior.Cancel();
    ApplyVisualState();
}

Image* Button::TargetImage() const {
    // The fallback is looked up on each call and not stored; the result is null when the object
    // has no Image either.
    return targetGraphic != nullptr ? targetGraphic : GetComponent<Image>();
}

void Button::ApplyVisualState() {
    Image* image = TargetImage();
    if (image == nullptr) {
        return;
    }
    // Tested before the press: a button locked while held shows as disabled at once, even before
    // the next Step drops the press.
    if (!IsInteractable()) {
        image->SetTint(disabledColor);
        image->SetOverrideSprite(disabledSprite);
    } else if (behavior.IsPressed()) {
        image->SetTint(pressedColor);
        image->SetOverrideSprite(pressedSprite);
    } else {
        image->SetTint(normalColor);
        image->SetOverrideSprite("");
    }
}

} // namespace Engine
