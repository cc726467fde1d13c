/*
 * Checks that hex colour text is parsed and printed without loss, and that a rectangle's
 * containment test is half-open.
 */
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Color;

TEST(Colors, HexTextReadsWithOrWithoutAlpha) {
    EXPECT_EQ(Color::FromHex("#FF8000"), (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Color::FromHex("#00ff0080"), (Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(Color::FromHex("#12345678").ToHex(), "#12345678");
    // Rejected in turn: empty text, no hash, too few digits, a non-hex digit, too many digits, and
    // a trailing space, which is not trimmed.
    for (const char* bad : {"", "FF8000", "#FF80", "#GG0000", "#FF800000FF", "#FF8000 "}) {
        EXPECT_FALSE(Color::TryFromHex(bad)) << bad;
        EXPECT_THROW(Color::FromHex(bad), std::invalid_argument) << bad;
    }
}

TEST(Rects, ContainIncludesTheMinimumEdgesOnly) {
    const Engine::Rect rect{0.0f, 0.0f, 2.0f, 1.0f};
    EXPECT_TRUE(rect.Contains({0.0f, 0.0f}));
    EXPECT_TRUE(rect.Contains({1.999f, 0.5f}));
    EXPECT_FALSE(rect.Contains({2.0f, 0.5f}));
    EXPECT_FALSE(rect.Contains({1.0f, 1.0f}));
    EXPECT_EQ(rect.Center(), (Engine::Vector2{1.0f, 0.5f}));
}
