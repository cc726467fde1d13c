#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(InputTest, AKeyHeldOverSeveralFramesIsOneKeyDown) {
    Input input;
    input.SetKeyHeld(KeyCode::Space, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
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
    input.SetTouch(false, {1.0f, 1.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.TouchWentDown());
    EXPECT_TRUE(input.TouchWentUp());
    EXPECT_FALSE(input.TouchHeld());
}

TEST(InputTest, TypedTextLastsOneFrame) {
    Input input;
    input.TypeText("12");
    input.TypeText("3");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "123");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "");
}

} // namespace
} // namespace Engine
