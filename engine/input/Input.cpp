#include "engine/input/Input.h"

#include <cassert>

namespace Engine {

void Input::BeginFrame() {
    keyDown = pendingKeyDown;
    pendingKeyDown.fill(false);
    uiConsumedKey.fill(false);
    uiConsumedTouch = false;
    touchWentDown = pendingTouchDown;
    touchWentUp = pendingTouchUp;
    pendingTouchDown = false;
    pendingTouchUp = false;
    touchHeld = pendingTouchHeld;
    touchPosition = pendingTouchPosition;
    typedText = std::move(pendingText);
    pendingText.clear();
}

KeyCode Input::DigitKey(int digit) {
    assert(digit >= 0 && digit <= 9 && "Input::DigitKey: digit out of range");
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
}

void Input::PressKey(KeyCode key) {
    pendingKeyDown[Index(key)] = true;
}

void Input::SetKeyHeld(KeyCode key, bool held) {
    if (held && !keyHeld[Index(key)]) {
        pendingKeyDown[Index(key)] = true;
    }
    keyHeld[Index(key)] = held;
}

void Input::SetTouch(bool held, Vector2 position) {
    if (held && !pendingTouchHeld) {
        pendingTouchDown = true;
    }
    if (!held && pendingTouchHeld) {
        pendingTouchUp = true;
    }
    pendingTouchHeld = held;
    pendingTouchPosition = position;
}

void Input::TypeText(const std::string& text) {
    pendingText += text;
}

void Input::SetScreenSize(int width, int height) {
    assert(width > 0 && height > 0 && "Input::SetScreenSize: the screen must have an area");
    screenWidth = width;
    screenHeight = height;
}

} // namespace Engine
