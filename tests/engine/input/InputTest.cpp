/*
 * Tests how input events that arrive at any time are handed out frame by frame. Setters such as
 * SetKeyHeld, SetTouch and TypeText only queue changes; BeginFrame makes them readable, and the
 * getters then describe that one frame. When events cannot share a frame without losing their
 * order or a repeated tap, the rest waits for later frames.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(InputTest, AKeyHeldOverSeveralFramesIsOneKeyDown) {
    Input input;
    input.SetKeyHeld(KeyCode::Space, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    // The key is already held, so this adds no new press; only a release in between allows another
    // key down.
    input.SetKeyHeld(KeyCode::Space, true); // auto-repeat
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    input.SetKeyHeld(KeyCode::Space, false);
    input.BeginFrame();
    input.SetKeyHeld(KeyCode::Space, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
}

TEST(InputTest, APressBetweenFramesShowsInTheNextFrameOnly) {
    Input input;
    input.SetKeyHeld(Input::DigitKey(7), true);
    // Released before any frame began, yet the press must still be seen, so it cannot be derived
    // from the held state alone.
    input.SetKeyHeld(Input::DigitKey(7), false);
    input.PressKey(KeyCode::Back);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Back)) << "not before the frame begins";
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Back));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Alpha6));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Alpha7));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Back));
}

TEST(InputTest, TouchReportsItsEdgesOnceAndItsPositionPerFrame) {
    Input input;
    input.SetTouch(true, {10.0f, 20.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.TouchHeld());
    EXPECT_TRUE(input.TouchWentDown());
    EXPECT_EQ(input.TouchPosition(), (Vector2{10.0f, 20.0f}));
    input.SetTouch(true, {15.0f, 20.0f});
    input.BeginFrame();
    EXPECT_FALSE(input.TouchWentDown());
    EXPECT_EQ(input.TouchPosition(), (Vector2{15.0f, 20.0f}));
    input.SetTouch(false, {15.0f, 20.0f});
    input.BeginFrame();
    EXPECT_FALSE(input.TouchHeld());
    EXPECT_TRUE(input.TouchWentUp());
}

TEST(InputTest, AQuickTapBetweenFramesStillGoesDownAndUp) {
    Input input;
    input.SetTouch(true, {1.0f, 1.0f});
    // Both edges fall in one frame, so the touch went down and up in it while TouchHeld is already
    // false.
    input.SetTouch(false, {1.0f, 1.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.TouchWentDown());
    EXPECT_TRUE(input.TouchWentUp());
    EXPECT_FALSE(input.TouchHeld());
}

// Events as a string: a digit is that key pressed, "v" the touch going down, "^" it going up. A
// frame reads back the same way: "v" and "^" when the touch went down or up in it, then its keys.
void Inject(Input& input, const std::string& events) {
    for (char event : events) {
        if (event == 'v' || event == '^') {
            input.SetTouch(event == 'v', {5.0f, 5.0f});
        } else {
            input.SetKeyHeld(Input::DigitKey(event - '0'), true);
            input.SetKeyHeld(Input::DigitKey(event - '0'), false);
        }
    }
}

std::string FrameRead(const Input& input) {
    std::string read = std::string(input.TouchWentDown() ? "v" : "") + (input.TouchWentUp() ? "^" : "");
    // Keys are listed in the order they were pressed, but a frame does not tell whether they came
    // before or after a touch edge, so the string puts the touch first.
    for (KeyCode key : input.KeyPresses()) {
        // The digit is read without a check, so this helper suits only frames whose presses are
        // digit keys.
        read += static_cast<char>('0' + *Input::DigitOf(key));
    }
    return read;
}

TEST(InputTest, WhatArrivesBetweenTwoFramesIsTakenInTheOrderItArrived) {
    struct Case {
        const char* events;
        std::vector<std::string> frames;
    };
    // A touch going down may join keys already in the frame, but its release may not, and a key
    // after a release starts a new frame. So "3v^1" gives "v3", then "^", then "1".
    const Case cases[] = {
        {"31", {"31"}},
        {"13", {"13"}},
        {"31415", {"31415"}},
        {"3113", {"3113"}},
        {"v^", {"v^"}},
        // A tap and keys never share a frame across each other, whichever side reads first.
        {"v^3", {"v^", "3"}},
        {"3v^", {"v3", "^"}},
        {"3v^1", {"v3", "^", "1"}},
        {"v3^", {"v3", "^"}},
        // A second tap is not lost: it lands in the next frame.
        {"v^v^", {"v^", "v^"}},
        {"v^v^v^", {"v^", "v^", "v^"}},
    };
    for (const Case& c : cases) {
        Input input;
        Inject(input, c.events);
        std::vector<std::string> frames;
        // Runs one frame more than expected, which must read as empty: nothing is left over or
        // reported twice.
        for (size_t i = 0; i < c.frames.size() + 1; ++i) {
            input.BeginFrame();
            frames.push_back(FrameRead(input));
        }
        std::vector<std::string> expected = c.frames;
        expected.emplace_back("");
        EXPECT_EQ(frames, expected) << c.events;
    }
}

TEST(InputTest, OnlyDigitKeysHaveADigit) {
    for (int digit = 0; digit <= 9; ++digit) {
        // Checks the round trip for all ten digits, since DigitKey and DigitOf must be inverses.
        EXPECT_EQ(Input::DigitOf(Input::DigitKey(digit)), digit);
    }
    for (KeyCode key : {KeyCode::Space, KeyCode::Back, KeyCode::F5, KeyCode::F7}) {
        EXPECT_EQ(Input::DigitOf(key), std::nullopt);
    }
}

TEST(InputTest, TypedTextLastsOneFrame) {
    Input input;
    input.TypeText("12");
    // Text typed before the same frame is appended, not replaced, so the frame reads "123".
    input.TypeText("3");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "123");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "");
}

} // namespace
} // namespace Engine
