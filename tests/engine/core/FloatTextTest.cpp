/*
 * Tests conversion between floats and text, including the fallbacks built on printf and strtof,
 * which must agree with the charconv behaviour. Writing has to give the shortest text that reads
 * back to the same float. Parsing takes the whole text or nothing, returning an empty optional for
 * anything malformed or out of range.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace Engine;

// Values whose shortest text is easy to get wrong: fractions that are not exact in binary,
// the largest and smallest normal floats, a denormal, and whole numbers past float's exact range.
const float SAMPLES[] = {0.0f,
                         -0.0f,
                         0.1f,
                         0.2f,
                         1.0f / 3.0f,
                         -2.5f,
                         16777217.0f,
                         1e10f,
                         123456.789f,
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         3.4028e-30f};

TEST(FloatTextTest, PrintfFallbackWritesTheSameShortestValueAsCharconv) {
    for (float value : SAMPLES) {
        char text[32];
        // to_chars writes no terminating zero, so the text is later cut at result.ptr.
        const auto result = std::to_chars(text, text + sizeof text, value);
        const std::string fallback = FloatText::ShortestByPrintf(value);
        EXPECT_EQ(std::strtof(fallback.c_str(), nullptr), value) << fallback;
        // Read as doubles, a longer text than the shortest would show up as a different decimal.
        EXPECT_EQ(std::strtod(fallback.c_str(), nullptr),
                  std::strtod(std::string(text, result.ptr).c_str(), nullptr))
            << fallback;
    }
}

TEST(FloatTextTest, BothParsersAgreeOnWhatIsANumber) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // strtof alone would skip a leading space and accept "+1" and "0x10", and it would stop
    // quietly at the s of "1.5s". The fallback must refuse all of these, and 1e99, which is beyond
    // float's range.
    const Case cases[] = {
        {"0", 0.0f},           {"2.5", 2.5f},          {"-1", -1.0f},          {".5", 0.5f},
        {"1e3", 1000.0f},      {"", std::nullopt},     {" 1", std::nullopt},   {"1 ", std::nullopt},
        {"+1", std::nullopt},  {"0x10", std::nullopt}, {"1.5s", std::nullopt}, {"1e99", std::nullopt},
        {"abc", std::nullopt}, {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::Parse(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(FloatText::ParseByStrtof(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(FloatTextTest, ParseFixedTakesOnlyDecimalsWithoutAnExponent) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Too large for a double.
    const std::string huge = "1" + std::string(400, '0');
    // A point may lead or trail, as in ".5" and "3.", but at least one digit is required, and
    // leading zeros are harmless.
    const Case cases[] = {
        {"0", 0.0},
        {"1.25", 1.25},
        {"-3", -3.0},
        {".5", 0.5},
        {"3.", 3.0},
        {"000012.50", 12.5},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e3", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        {huge.c_str(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::ParseFixed(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(FloatTextTest, ShortestReadsBackExactly) {
    for (float value : SAMPLES) {
        // Parse must return a value for the extremes as well: a denormal or the largest float is
        // not out of range.
        EXPECT_EQ(FloatText::Parse(FloatText::Shortest(value)), value) << FloatText::Shortest(value);
    }
}

} // namespace
