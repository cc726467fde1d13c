#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Button;
class InputField;
class ScrollRect;

// Hands the primary touch to the user interface, once per frame in its Update.
// A touch going down finds the topmost element under it (UiGraphics::Raycast):
// the nearest Button or InputField above that graphic takes the press, and the
// nearest ScrollRect becomes the drag candidate. Moving further than
// DRAG_THRESHOLD pixels while held turns the touch into a drag of that scroll
// area and cancels the button press. A touch going down on an input field
// focuses it; going down anywhere else ends the edit of the focused field.
// Put one in a scene that has a user interface.
class EventSystem : public Component {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void PointerDown(Vector2 position);
    void PointerHeld(Vector2 position);
    void PointerUp(Vector2 position);
    void ForgetDestroyedTargets();
    void EndFocusExcept(const InputField* keep);
    void Reset();

    Button* pressedButton = nullptr;
    ScrollRect* dragCandidate = nullptr;
    bool dragging = false;
    Vector2 pressPosition;
};

} // namespace Engine
