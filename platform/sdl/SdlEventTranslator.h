#pragma once

#include <SDL2/SDL_events.h>

namespace Engine {
class Input;
}

namespace Engine::Sdl {

// Turns SDL events into the engine's input: the left mouse button is the primary touch (in output
// pixels, y up), keys 0-9 and the keypad digits and space are the digit keys, Escape (and a phone's
// back key) is the back key, typed text goes to the focused input field (Backspace deletes, Enter
// ends the edit). Kept apart from the window so the mapping can be fed synthetic events.
class SdlEventTranslator {
public:
    enum class Outcome { Handled, CloseRequested, Paused, Resumed };

    // Window coordinates (what mouse events report) and output pixels differ on high-DPI screens.
    void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

    Outcome Translate(const SDL_Event& event, Input& input);

private:
    void Touch(bool held, int windowX, int windowY, Input& input);
    void Key(const SDL_KeyboardEvent& key, Input& input);

    float pixelsPerWindowX = 1.0f;
    float pixelsPerWindowY = 1.0f;
    int outputHeight = 1;
    bool touchHeld = false;
};

} // namespace Engine::Sdl
