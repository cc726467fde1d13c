/*
 * Collects key, touch and text input as it arrives and hands it out frame by frame. Key presses
 * and touch changes share one queue, so `BeginFrame` can apply them in order and leave for a later
 * frame what would blur the order within one. Held keys and the screen size skip the queue and
 * change at once.
 */
#include "engine/input/Input.h"

#include <cassert>

namespace Engine {

void Input::BeginFrame() {
    keyDown.fill(false);
    keyPresses.clear();
    uiConsumedKey.fill(false);
    uiConsumedTouch = false;
    touchWentDown = false;
    touchWentUp = false;
    size_t taken = 0;
    // The per-frame flags were just cleared, so the first event never waits and the queue always
    // moves on.
    for (; taken < pending.size() && !WaitsForNextFrame(pending[taken]); ++taken) {
        const PendingEvent& event = pending[taken];
        if (event.isKey) {
            keyDown[Index(event.key)] = true;
            keyPresses.push_back(event.key);
            continue;
        }
        // Compared with the state before this event, so a move of a held touch sets neither flag,
        // and a quick tap sets both in one frame.
        touchWentDown = touchWentDown || (event.touchHeld && !touchHeld);
        touchWentUp = touchWentUp || (!event.touchHeld && touchHeld);
        touchHeld = event.touchHeld;
        touchPosition = event.touchPosition;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(taken));
    typedText = std::move(pendingText);
    pendingText.clear();
}

bool Input::WaitsForNextFrame(const PendingEvent& event) const {
    if (event.isKey) {
        return touchWentUp;
    }
    const bool goesDown = event.touchHeld && !touchHeld;
    const bool goesUp = !event.touchHeld && touchHeld;
    // For touch down, up, down, the first two share a frame and the second down waits. A release
    // also waits behind a key press taken this frame, as a key does behind a release.
    return (goesDown && touchWentUp) || (goesUp && !keyPresses.empty());
}

std::optional<int> Input::DigitOf(KeyCode key) {
    const int offset = static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0);
    if (offset < 0 || offset > 9) {
        return std::nullopt;
    }
    return offset;
}

KeyCode Input::DigitKey(int digit) {
    assert(digit >= 0 && digit <= 9 && "Input::DigitKey: digit out of range");
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
}

void Input::PressKey(KeyCode key) {
    pending.push_back({true, key, false, {}});
}

void Input::SetKeyHeld(KeyCode key, bool held) {
    // Only the change to held queues a press, so repeated reports of a held key add none.
    if (held && !keyHeld[Index(key)]) {
        PressKey(key);
    }
    keyHeld[Index(key)] = held;
}

void Input::SetTouch(bool held, Vector2 position) {
    // A move of a held touch only updates where the last queued state has it.
    if (!pending.empty() && !pending.back().isKey && pending.back().touchHeld == held) {
        pending.back().touchPosition = position;
        return;
    }
    pending.push_back({false, KeyCode::Alpha0, held, position});
}

void Input::TypeText(const std::string& text) {
    pendingText += text;
}

void Input::SetScreenSize(int width, int height) {
    // `Camera::Aspect` divides by the height.
    assert(width > 0 && height > 0 && "Input::SetScreenSize: the screen must have an area");
    screenWidth = width;
    screenHeight = height;
}

} // namespace Engine
