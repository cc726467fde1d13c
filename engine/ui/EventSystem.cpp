/*
 * Routes the touch to buttons, input fields and scroll areas. TakeUiInput first drops targets that
 * were destroyed since the last call, then runs the down, held and up steps. The button chosen at
 * touch-down stays the target until the release, unless a drag takes the touch over. A short
 * memory of the last click, or of a touch that found no UI, lets the next touch-down be swallowed
 * when something else has since appeared under the finger.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGraphics.h"

#include <algorithm>

namespace Engine {
namespace {

// A pointer kept across frames may belong to a component destroyed since.
template <typename T> T* StillPresent(Scene& scene, T* component) {
    if (component == nullptr) {
        return nullptr;
    }
    const std::vector<T*> present = scene.FindObjectsOfType<T>();
    // Compares addresses only, so a pointer to a destroyed component is not dereferenced.
    return std::find(present.begin(), present.end(), component) != present.end() ? component : nullptr;
}

} // namespace

void EventSystem::TakeUiInput() {
    Engine::Input& input = Input();
    const Vector2 position = input.TouchPosition();
    // Runs before the steps below, which call methods on these pointers.
    ForgetDestroyedTargets();
    if (input.TouchWentDown()) {
        PointerDown(position);
    } else if (input.TouchHeld()) {
        PointerHeld(position);
    }
    // Comes before the up step: PointerUp resets the flag, and the frame of the release still has
    // to be claimed for the UI.
    if (touchConsumed) {
        input.ConsumeTouchForUi();
    }
    if (input.TouchWentUp()) {
        PointerUp(position);
    }
}

void EventSystem::OnDisable() {
    if (pressedButton != nullptr) {
        pressedButton->CancelPress();
    }
    // Gives the scroll area the OnEndDrag that matches its earlier OnBeginDrag.
    if (dragging && dragCandidate != nullptr) {
        dragCandidate->OnEndDrag();
    }
    Reset();
}

void EventSystem::ForgetDestroyedTargets() {
    Scene& scene = GetScene();
    pressedButton = StillPresent(scene, pressedButton);
    dragCandidate = StillPresent(scene, dragCandidate);
}

// With null, as after a touch outside the input fields, no field keeps the focus.
void EventSystem::EndFocusExcept(const InputField* keep) {
    for (InputField* field : GetScene().FindObjectsOfType<InputField>()) {
        if (field != keep && field->IsFocused()) {
            field->DeactivateInputField();
        }
    }
}

bool EventSystem::IsSecondTapOfAReplacedButton(Vector2 position) {
    // Nothing remembered, too much time passed or a touch outside the remembered area: this is an
    // ordinary touch.
    if ((lastClick.button == nullptr && !lastClick.leftToGame) ||
        Time().RealtimeAsDouble() - lastClick.time > DOUBLE_TAP_SECONDS ||
        !lastClick.area.Contains(position)) {
        return false;
    }
    if (lastClick.leftToGame) {
        // Put there since only if it now also covers the spot where that touch found nothing: a
        // quick second try after a near miss still presses the button.
        const Component* target = UiGraphics::PressTargetAt(GetScene(), position);
        return target != nullptr && UiGraphics::PressTargetAt(GetScene(), lastClick.area.Center()) == target;
    }
    // Storing the null also limits the swallowing to one tap for a destroyed button, since the
    // next tap finds no remembered click.
    lastClick.button = StillPresent(GetScene(), lastClick.button);
    // The tap goes through only if the clicked button still exists and is still what a press here
    // would reach.
    return lastClick.button == nullptr || UiGraphics::PressTargetAt(GetScene(), position) != lastClick.button;
}

void EventSystem::PointerDown(Vector2 position) {
    Reset();
    if (IsSecondTapOfAReplacedButton(position)) {
        // Consumed without a target: the touch reaches neither a button nor the game, and its
        // release leaves lastClick as it is.
        touchConsumed = true;
        return;
    }
    Graphic* hit = UiGraphics::Raycast(GetScene(), position);
    Component* target = UiGraphics::PressTargetOf(hit);
    pressedButton = dynamic_cast<Button*>(target);
    InputField* pressedField = dynamic_cast<InputField*>(target);
    // Searched from the graphic that was hit, not from the press target, so a touch on a button
    // inside a scroll area can still become either a click or a drag.
    dragCandidate = hit != nullptr ? hit->Owner().GetComponentInParent<ScrollRect>() : nullptr;
    pressPosition = position;
    EndFocusExcept(pressedField);
    if (pressedField != nullptr) {
        pressedField->ActivateInputField();
    }
    touchConsumed = pressedButton != nullptr || pressedField != nullptr || dragCandidate != nullptr;
    touchLeftToGame = !touchConsumed;
    if (pressedButton != nullptr) {
        // The values are, in order, wentDown, wentUp, inside and interactable.
        pressedButton->OnPointerFrame({true, false, true, pressedButton->IsInteractable()});
    }
}

void EventSystem::PointerHeld(Vector2 position) {
    if (dragCandidate != nullptr && !dragging &&
        Vector2::Distance(position, pressPosition) >= DRAG_THRESHOLD) {
        dragging = true;
        // Starts at the original press position, not where the threshold was crossed, so the first
        // OnDrag covers the whole distance moved so far.
        dragCandidate->OnBeginDrag(pressPosition);
        if (pressedButton != nullptr) {
            // From here on the touch scrolls, and its release must not click.
            pressedButton->CancelPress();
            pressedButton = nullptr;
        }
    }
    if (dragging) {
        dragCandidate->OnDrag(position);
    }
    if (pressedButton != nullptr) {
        const bool inside = UiGraphics::PressTargetAt(GetScene(), position) == pressedButton;
        pressedButton->OnPointerFrame({false, false, inside, pressedButton->IsInteractable()});
    }
}

void EventSystem::PointerUp(Vector2 position) {
    if (dragging && dragCandidate != nullptr) {
        dragCandidate->OnDrag(position);
        dragCandidate->OnEndDrag();
    } else if (pressedButton != nullptr) {
        const bool inside = UiGraphics::PressTargetAt(GetScene(), position) == pressedButton;
        // Taken before the click: its listeners may put the button away.
        auto* rect = pressedButton->GetComponent<RectTransform>();
        const Click click{pressedButton, false, rect != nullptr ? rect->ScreenRect() : Rect{},
                          Time().RealtimeAsDouble()};
        if (pressedButton->OnPointerFrame({false, true, inside, pressedButton->IsInteractable()})) {
            lastClick = click;
        }
    } else if (touchLeftToGame) {
        // A square centred on the press position, so that its centre gives that spot back to
        // IsSecondTapOfAReplacedButton.
        const Rect near{pressPosition.x - DOUBLE_TAP_DISTANCE, pressPosition.y - DOUBLE_TAP_DISTANCE,
                        2.0f * DOUBLE_TAP_DISTANCE, 2.0f * DOUBLE_TAP_DISTANCE};
        lastClick = Click{nullptr, true, near, Time().RealtimeAsDouble()};
    }
    Reset();
}

// Leaves lastClick alone, since it must outlive its touch to be compared with the next one.
void EventSystem::Reset() {
    pressedButton = nullptr;
    dragCandidate = nullptr;
    dragging = false;
    touchConsumed = false;
    touchLeftToGame = false;
}

} // namespace Engine
