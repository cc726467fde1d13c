/*
 * Feeds hand-made SDL events to the translator and checks what the engine's input then reports.
 * Translate puts an event into the Input, and BeginFrame makes what has arrived since the last
 * frame readable, so the tests send first, begin a frame and then look. Window and app events are
 * instead told through the returned outcome.
 */
#include "platform/sdl/SdlEventTranslator.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Sdl::SdlEventTranslator;

// An SDL_Event is a union, so the position must go into the part that matches the type: motion and
// button events keep it in different places.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    // Zeroed, so a key press is not marked as a repeat.
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    return event;
}

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // A high-DPI window: 100 x 200 window units shown on 200 x 400 pixels.
    SdlEventTranslatorTest() { translator.SetSizes(100, 200, 200, 400); }

    // Drops the outcome, which only the window and app events below are checked for.
    void Send(const SDL_Event& event) { translator.Translate(event, input); }

    SdlEventTranslator translator;
    Input input;
};

TEST_F(SdlEventTranslatorTest, LeftMouseIsThePrimaryTouchInOutputPixelsFromTheBottom) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.BeginFrame();
    EXPECT_TRUE(input.TouchWentDown());
    // Two output pixels per window unit, and the middle of the unit is taken: 10 * 2 + 1 is 21.
    // From the top y is 20 * 2 + 1 = 41, and from the bottom 400 - 41 = 359.
    EXPECT_FLOAT_EQ(input.TouchPosition().x, 21.0f);
    EXPECT_FLOAT_EQ(input.TouchPosition().y, 359.0f);

    Send(Mouse(SDL_MOUSEMOTION, 50, 199));
    input.BeginFrame();
    EXPECT_TRUE(input.TouchHeld());
    EXPECT_FLOAT_EQ(input.TouchPosition().x, 101.0f);
    // The last row of the window, 199, gives 399 from the top and so 1 from the bottom.
    EXPECT_FLOAT_EQ(input.TouchPosition().y, 1.0f);

    Send(Mouse(SDL_MOUSEBUTTONUP, 50, 199));
    // Arrives in the same frame as the release but after it, so it must not move the touch.
    Send(Mouse(SDL_MOUSEMOTION, 0, 0));
    input.BeginFrame();
    EXPECT_TRUE(input.TouchWentUp());
    EXPECT_FALSE(input.TouchHeld());
    EXPECT_FLOAT_EQ(input.TouchPosition().x, 101.0f) << "moving without a press is no touch";
}

TEST_F(SdlEventTranslatorTest, MapsDigitsKeypadSpaceEscapeAndDevelopmentKeysToGameKeys) {
    struct Case {
        SDL_Keycode key;
        KeyCode expected;
    };
    for (const Case& item :
         {Case{SDLK_0, KeyCode::Alpha0}, Case{SDLK_3, KeyCode::Alpha3}, Case{SDLK_9, KeyCode::Alpha9},
          Case{SDLK_KP_0, KeyCode::Alpha0}, Case{SDLK_KP_1, KeyCode::Alpha1},
          Case{SDLK_KP_7, KeyCode::Alpha7}, Case{SDLK_KP_9, KeyCode::Alpha9},
          Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_ESCAPE, KeyCode::Back},
          Case{SDLK_AC_BACK, KeyCode::Back}, Case{SDLK_F5, KeyCode::F5}, Case{SDLK_F6, KeyCode::F6},
          Case{SDLK_F7, KeyCode::F7}, Case{SDLK_F8, KeyCode::F8}}) {
        Send(Key(SDL_KEYDOWN, item.key));
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyDown(item.expected)) << SDL_GetKeyName(item.key);
        // Releasing each key keeps it from counting as held in the next round.
        Send(Key(SDL_KEYUP, item.key));
        input.BeginFrame();
        EXPECT_FALSE(input.GetKeyDown(item.expected)) << SDL_GetKeyName(item.key);
    }
    // A letter has no game key; it must not turn up as one of the digits.
    Send(Key(SDL_KEYDOWN, SDLK_a));
    input.BeginFrame();
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_FALSE(input.GetKeyDown(Input::DigitKey(digit)));
    }
}

TEST_F(SdlEventTranslatorTest, TypedTextBackspaceAndEnterReachTheInputField) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The second character takes two bytes in UTF-8, so text must pass through as bytes and not be
    // cut to one per character.
    std::strcpy(text.text.text, "Qü");
    Send(text);
    Send(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Send(Key(SDL_KEYUP, SDLK_BACKSPACE));
    Send(Key(SDL_KEYDOWN, SDLK_RETURN));
    input.BeginFrame();
    // Backspace is handed on as '\b' in its place and removes nothing here; key releases add
    // nothing.
    EXPECT_EQ(input.TypedText(), "Qü\b\n");
}

TEST_F(SdlEventTranslatorTest, ReportsWindowCloseAndAppBackground) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    EXPECT_EQ(translator.Translate(event, input), SdlEventTranslator::Outcome::CloseRequested);
    // The same event is reused, as the type alone decides the outcome.
    event.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(translator.Translate(event, input), SdlEventTranslator::Outcome::Paused);
    event.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(translator.Translate(event, input), SdlEventTranslator::Outcome::Resumed);
}

} // namespace
