#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Button;
class InputField;
class ScrollRect;

// Hands the primary touch to the user interface, once per frame in the UI phase (before every
// Update, see Scene.h). A touch going down finds the topmost element under it
// (UiGraphics::Raycast): the nearest Button or InputField above that graphic takes the press, and
// the nearest ScrollRect becomes the drag candidate. Moving further than DRAG_THRESHOLD pixels
// while held turns the touch into a drag of that scroll area and cancels the button press. A touch
// going down on an input field focuses it; going down anywhere else ends the edit of the focused
// field. Put one in a scene that has a user interface.
//
// A touch belongs to what was under it when it began: one that began on a button, field or scroll
// area is marked consumed in Input every frame until it ends, and a panel shown while a touch is
// held gets none of it. The second touch of a double tap belongs to the first: when a click put
// another element where the clicked button was, a touch there within DOUBLE_TAP_SECONDS presses
// nothing (it is still consumed), so a double tap cannot fall through to the next screen. The same
// holds for a touch the user interface left to the game (which may show a panel for it): a button
// that now covers where that touch found nothing was put there since, and a touch on it within
// DOUBLE_TAP_DISTANCE and DOUBLE_TAP_SECONDS presses nothing.
class EventSystem : public Component {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;
    static constexpr double DOUBLE_TAP_SECONDS = 0.3;
    static constexpr float DOUBLE_TAP_DISTANCE = 40.0f;

protected:
    void TakeUiInput() override;
    void OnDisable() override;

private:
    // The button a touch clicked last (none for a touch left to the game), where it was and when
    // (real time).
    struct Click {
        Button* button = nullptr;
        bool leftToGame = false;
        Rect area;
        double time = 0.0;
    };

    void PointerDown(Vector2 position);
    void PointerHeld(Vector2 position);
    void PointerUp(Vector2 position);
    void ForgetDestroyedTargets();
    void EndFocusExcept(const InputField* keep);
    [[nodiscard]] bool IsSecondTapOfAReplacedButton(Vector2 position);
    void Reset();

    Button* pressedButton = nullptr;
    ScrollRect* dragCandidate = nullptr;
    bool dragging = false;
    bool touchConsumed = false;
    bool touchLeftToGame = false;
    Vector2 pressPosition;
    Click lastClick;
};

} // namespace Engine
