/*
 * Turns one SDL event at a time into a call on the engine's input or an outcome the caller must
 * act on. Mouse positions are scaled and flipped with the sizes last given to SetSizes, so those
 * must be current before a touch arrives. Whether the button is held is remembered between events,
 * which tells a drag from hovering.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include "engine/input/Input.h"

#include <optional>

namespace Engine::Sdl {

namespace {

std::optional<KeyCode> GameKey(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) {
        return Input::DigitKey(key - SDLK_0);
    }
    // The keypad runs 1..9 and then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        // SDLK_KP_3 lies two past SDLK_KP_1, so 2 + 1 gives digit 3.
        return Input::DigitKey(key - SDLK_KP_1 + 1);
    }
    switch (key) {
    case SDLK_KP_0:
        return Input::DigitKey(0);
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_F5:
        return KeyCode::F5;
    case SDLK_F6:
        return KeyCode::F6;
    case SDLK_F7:
        return KeyCode::F7;
    case SDLK_F8:
        return KeyCode::F8;
    default:
        return std::nullopt;
    }
}

} // namespace

void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    // An 800-wide window over 1600 output pixels gives 2; a window size of zero falls back to 1
    // instead of dividing by zero.
    pixelsPerWindowX =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    pixelsPerWindowY =
        windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0f;
    this->outputHeight = outputHeight;
}

SdlEventTranslator::Outcome SdlEventTranslator::Translate(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_QUIT:
        return Outcome::CloseRequested;
    case SDL_APP_WILLENTERBACKGROUND:
        return Outcome::Paused;
    case SDL_APP_DIDENTERFOREGROUND:
        return Outcome::Resumed;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            Touch(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y, input);
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only between a press and its release, so hovering does not move the touch.
        if (touchHeld) {
            Touch(true, event.motion.x, event.motion.y, input);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(event.key, input);
        break;
    case SDL_TEXTINPUT:
        input.TypeText(event.text.text);
        break;
    default:
        break;
    }
    return Outcome::Handled;
}

void SdlEventTranslator::Touch(bool held, int windowX, int windowY, Input& input) {
    touchHeld = held;
    // Window rows count down from the top; the engine's screen counts up from the bottom.
    const float x = (static_cast<float>(windowX) + 0.5f) * pixelsPerWindowX;
    // The half aims at the pixel's centre: with an output 600 high at scale 1, row 0 gives 599.5
    // and row 599 gives 0.5.
    const float y =
        static_cast<float>(outputHeight) - (static_cast<float>(windowY) + 0.5f) * pixelsPerWindowY;
    input.SetTouch(held, {x, y});
}

void SdlEventTranslator::Key(const SDL_KeyboardEvent& key, Input& input) {
    const bool down = key.type == SDL_KEYDOWN;
    // Text comes from presses alone; typing on the release as well would enter each character
    // twice.
    if (down && (key.keysym.sym == SDLK_BACKSPACE)) {
        input.TypeText("\b");
    } else if (down && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)) {
        input.TypeText("\n");
    }
    // Runs for releases too, or the key would stay held.
    if (const std::optional<KeyCode> gameKey = GameKey(key.keysym.sym)) {
        input.SetKeyHeld(*gameKey, down);
    }
}

} // namespace Engine::Sdl
