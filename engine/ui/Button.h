#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/ButtonBehavior.h"
#include "engine/ui/CanvasGroupsAbove.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {

class Button;
class Image;

struct ButtonClickArgs {};
using ButtonClickedEvent = UiEvent<ButtonClickArgs, Button>;

// A tappable element. The EventSystem feeds it the pointer each frame; the press
// logic lives in ButtonBehavior. Its target graphic shows the state: tinted with
// the state's colour, and showing the state's sprite when one is given.
class Button : public Component {
public:
    bool interactable = true;
    Image* targetGraphic = nullptr; // the Image on the same object when not set
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;  // empty: keep the image's sprite
    std::string disabledSprite; // empty: keep the image's sprite

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable itself and allowed by every canvas group above it.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return behavior.IsPressed(); }

    ButtonClickedEvent& OnClick() { return onClick; }
    // Makes the scene's button sound (unless this button makes its own), then calls the click
    // listeners, as a completed tap does.
    void Click();
    // Off for buttons whose press already answers with a sound of its own.
    void SetPlaysButtonSound(bool value) { playsButtonSound = value; }
    [[nodiscard]] bool PlaysButtonSound() const { return playsButtonSound; }

    // The EventSystem's feed: one frame of the pointer as this button sees it. Returns whether
    // the frame completed a click (the listeners have run by then).
    bool OnPointerFrame(const ButtonPointerFrame& frame);
    // A drag took the touch away from this button.
    void CancelPress();

    [[nodiscard]] Image* TargetImage() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplyVisualState();

    ButtonClickedEvent onClick;
    ButtonBehavior behavior;
    bool playsButtonSound = true;
    mutable CanvasGroupsAbove groupsAbove;
};

} // namespace Engine
