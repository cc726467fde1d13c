#pragma once

namespace Engine {

// What the pointer did to one button in one frame, as the UI dispatcher sees it.
struct ButtonPointerFrame {
    bool wentDown = false; // the touch began this frame on this button
    bool wentUp = false;   // the touch ended this frame
    bool inside = false;   // the touch point is over this button
    bool interactable = true;
};

// A button's press logic, kept apart from drawing so it can be checked frame by
// frame: a click is a touch that began on the button and ended over it while the
// button stayed interactable. Sliding off shows the button released; sliding back
// before lifting still clicks. Losing interactability while held cancels the press.
class ButtonBehavior {
public:
    // Returns true when this frame completes a click.
    bool Step(const ButtonPointerFrame& frame);
    // Forgets a press in progress (a drag took the touch over).
    void Cancel() { held = false; }

    // The press began on this button and has not ended.
    [[nodiscard]] bool IsHeld() const { return held; }
    // Drawn pressed: held and the touch is over the button.
    [[nodiscard]] bool IsPressed() const { return held && hovered; }

private:
    bool held = false;
    bool hovered = false;
};

} // namespace Engine
