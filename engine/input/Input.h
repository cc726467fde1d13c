#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The digit keys, space and the device's back key are the game's; F5-F8 are development builds'.
enum class KeyCode {
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Back,
    F5,
    F6,
    F7,
    F8
};

// The input of one frame, as the game reads it, and the injection points the
// platforms (window, headless runner, tests) feed between frames.
//
// Screen pixels have their origin at the bottom-left corner with y up, the same
// way round as world space; a platform whose events count from the top flips y.
//
// Everything injected between two frames is queued in arrival order and becomes
// visible at the next BeginFrame, which the scene calls first in every frame. So a
// press and a release that both happen between two frames still give one key-down
// (or one touch down and up), and a key held over several frames gives only one.
//
// A frame keeps the order of what arrived: its key presses in the order they came,
// and at most one touch release (where a tap lands), never on the same frame as a
// key press on the other side of it. A second tap, or keys after a tap, or a tap
// after keys, wait for the next frame, so whichever of the interface and the game
// reads its part first, taps and keys are taken in the order they were made.
class Input {
public:
    static constexpr int DEFAULT_SCREEN_WIDTH = 1080;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1920;

    void BeginFrame();

    // --- read by the game, stable for the whole frame ---
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return keyDown[Index(key)]; }
    // The keys that went down this frame, in the order they went down; a key pressed
    // twice between two frames is here twice.
    [[nodiscard]] const std::vector<KeyCode>& KeyPresses() const { return keyPresses; }
    // The digit of a digit key, or none.
    [[nodiscard]] static std::optional<int> DigitOf(KeyCode key);
    // The digit's key, for digit 0-9.
    [[nodiscard]] static KeyCode DigitKey(int digit);
    [[nodiscard]] bool TouchHeld() const { return touchHeld; }
    [[nodiscard]] bool TouchWentDown() const { return touchWentDown; }
    [[nodiscard]] bool TouchWentUp() const { return touchWentUp; }
    [[nodiscard]] Vector2 TouchPosition() const { return touchPosition; }
    // Characters typed since the last frame, for the focused input field: '\b'
    // deletes one character, '\n' ends the edit.
    [[nodiscard]] const std::string& TypedText() const { return typedText; }
    [[nodiscard]] int ScreenWidth() const { return screenWidth; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight; }
    // Whether the user interface acted on this frame's touch or on the key in its phase of the
    // frame (Scene.h); game code leaves those alone.
    [[nodiscard]] bool UiConsumedTouch() const { return uiConsumedTouch; }
    [[nodiscard]] bool UiConsumedKey(KeyCode key) const { return uiConsumedKey[Index(key)]; }

    // --- called by the user interface in its phase of the frame ---
    void ConsumeTouchForUi() { uiConsumedTouch = true; }
    void ConsumeKeyForUi(KeyCode key) { uiConsumedKey[Index(key)] = true; }

    // --- called by platforms between frames ---
    // One complete press of a key (down and up) — what a script's "key" does.
    void PressKey(KeyCode key);
    // The key's physical state; a key-down is reported when it goes from up to
    // held, so repeated "held" reports from auto-repeat add nothing.
    void SetKeyHeld(KeyCode key, bool held);
    void SetTouch(bool held, Vector2 position);
    void TypeText(const std::string& text);
    void SetScreenSize(int width, int height);

private:
    static constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::F8) + 1;
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    // One key press, or the touch's state from then on.
    struct PendingEvent {
        bool isKey = false;
        KeyCode key = KeyCode::Alpha0;
        bool touchHeld = false;
        Vector2 touchPosition{0.0f, 0.0f};
    };
    // Whether the event belongs to a later frame than what this frame has taken so far.
    [[nodiscard]] bool WaitsForNextFrame(const PendingEvent& event) const;

    std::array<bool, KEY_COUNT> keyDown{};
    std::array<bool, KEY_COUNT> keyHeld{};
    std::vector<KeyCode> keyPresses;
    std::array<bool, KEY_COUNT> uiConsumedKey{};
    bool uiConsumedTouch = false;
    bool touchHeld = false;
    bool touchWentDown = false;
    bool touchWentUp = false;
    Vector2 touchPosition{0.0f, 0.0f};
    std::vector<PendingEvent> pending;
    std::string typedText;
    std::string pendingText;
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    int screenHeight = DEFAULT_SCREEN_HEIGHT;
};

} // namespace Engine
