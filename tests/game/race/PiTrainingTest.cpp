/*
 * Checks the training display: a window of digits around the one to type, the text built from it,
 * and the two settings the player enters. A test sets the start point and the peek count, takes
 * the position to type from ResetPiTrainingDigit, and then reports each attempt with
 * OnCorrectDigit or OnWrongDigit. The caller keeps the current position and moves it on itself;
 * the training object keeps the window string. After a wrong digit, ResetPiTrainingDigit has to be
 * called again to return to the start.
 */
#include "game/race/PiTraining.h"

#include <gtest/gtest.h>

#include <algorithm>

using Zintra::PiDigits;
using Zintra::PiTraining;

namespace {

class PiTrainingTest : public ::testing::Test {
protected:
    // Starts training at start with peek digits peeked; returns the position to type.
    int Start(int start, int peek) {
        training.trainingStartPiDigit = start;
        training.digitsToShowForTraining = peek;
        training.trainingPiDigitsString.clear();
        return training.ResetPiTrainingDigit();
    }

    // Declared before training, because members are initialized in that order and training is
    // built from it.
    PiDigits digits;
    PiTraining training{digits};
};

TEST_F(PiTrainingTest, DefaultWindowHighlightsTheDigitToTypeAndMarksTheDecimalPoint) {
    int current = Start(1, 5);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(training.trainingPiDigitsString, "31415");
    EXPECT_EQ(training.TrainingPiDisplayText(current),
              "<color=\"white\"></color><color=\"yellow\"><b>3</b></color><color=\"white\">.1415</color>")
        << "the decimal point after the highlighted 3 is white";

    // The digit just typed is reported by its own position, and only then does current move on.
    // With five digits peeked from position 2, the window grows by the digit at position 6, a 9.
    training.OnCorrectDigit(current++);
    EXPECT_EQ(training.trainingPiDigitsString, "314159");
    EXPECT_EQ(training.TrainingPiDisplayText(current),
              "<color=\"white\">3.</color><color=\"yellow\"><b>1</b></color><color=\"white\">4159</color>");
}

TEST_F(PiTrainingTest, WhatANarrowDisplayLeavesOutOfThePeekGoesToTheOverflowInOrder) {
    struct Case {
        int start;
        int peek;
        int hidden;
        std::string overflow;
    };
    // The third number is how many characters do not fit. Starting at 100, the window begins with
    // "..." and five context digits, 8 characters in all. Hiding 8 therefore costs no peeked
    // digit, and hiding 10 takes the last two, 103 and 104.
    const Case cases[] = {
        {1, 30, 0, ""},
        {1, 30, 10, digits.GetDigits(21, 30)},
        {1, 30, 100, digits.GetDigits(2, 30)}, // never the digit to type
        {100, 5, 8, ""},                       // "..." and five context digits go first
        {100, 5, 10, digits.GetDigits(103, 104)},
        {1, 0, 3, ""},
    };
    for (const Case& c : cases) {
        const int current = Start(c.start, c.peek);
        EXPECT_EQ(training.FarPeekedDigits(current, c.hidden), c.overflow)
            << c.start << " " << c.peek << " " << c.hidden;
        const std::string shown = training.TrainingPiDisplayText(current, c.hidden);
        // When nothing overflows, a "-" is searched for instead, which the display text does not
        // contain; an empty string would be found in any text.
        EXPECT_EQ(shown.find(c.overflow.empty() ? "-" : c.overflow), std::string::npos) << "shown once";
    }
}

TEST_F(PiTrainingTest, WindowStartsWithUpToFiveDigitsOfContext) {
    struct Case {
        int start;
        std::string window;
    };
    // The dots appear only when digits are left out in front. Starting at 6, the five context
    // digits reach back to the first 3; starting at 7, they are 2 to 6 and the 3 is dropped.
    const Case cases[] = {
        {4, "314" + digits.GetDigits(4, 8)},
        {6, "31415" + digits.GetDigits(6, 10)},
        {7, "..." + digits.GetDigits(2, 11)},
        {100, "..." + digits.GetDigits(95, 99) + digits.GetDigits(100, 104)},
    };
    for (const Case& c : cases) {
        Start(c.start, 5);
        EXPECT_EQ(training.trainingPiDigitsString, c.window) << "start " << c.start;
    }
    const std::string display = training.TrainingPiDisplayText(100);
    EXPECT_EQ(std::count(display.begin(), display.end(), '.'), 3)
        << "only the \"...\": no decimal point once the window no longer reaches the 3";
}

TEST_F(PiTrainingTest, WindowIsCutFromTheFrontToSixtyFourCharacters) {
    // The window starts with 3 dots, 5 context digits and 5 peeked digits, 13 characters, so it
    // reaches 64 after 51 correct digits and the rest of the loop tests the cutting.
    int current = Start(100, 5);
    for (int typed = 0; typed < 80; ++typed) {
        training.OnCorrectDigit(current++);
        ASSERT_LE(training.trainingPiDigitsString.size(), 64u);
    }
    // After 80 digits current is 180, so the window runs from 121 to 184, exactly 64 digits. The
    // dots were cut away with the oldest characters.
    EXPECT_EQ(training.trainingPiDigitsString, digits.GetDigits(current + 5 - 64, current + 4));
}

TEST_F(PiTrainingTest, WithoutPeekingTheHistoryOfAttemptsStaysWithTwoSpacesBetween) {
    int current = Start(1, 0);
    EXPECT_EQ(training.trainingPiDigitsString, "");
    EXPECT_EQ(training.TrainingPiDisplayText(current), "<color=\"white\"></color>") << "nothing highlighted";
    training.OnCorrectDigit(current++);
    training.OnCorrectDigit(current++);
    EXPECT_EQ(training.TrainingPiDisplayText(current), "<color=\"white\">3.1</color>");
    training.OnWrongDigit(current);
    current = training.ResetPiTrainingDigit();
    EXPECT_EQ(current, 1);
    // Two digits were right and the third was missed, so the 4 that should have been typed is
    // added, followed by the two spaces that separate attempts.
    EXPECT_EQ(training.trainingPiDigitsString, "314  ") << "the correct digit joins the history";
}

TEST_F(PiTrainingTest, AWrongDigitRestartsAtTheStartPoint) {
    int current = Start(1, 5);
    training.OnCorrectDigit(current++);
    training.OnWrongDigit(current);
    EXPECT_EQ(training.ResetPiTrainingDigit(), 1);
    // With peeking the window is built anew from the start point, so no trace of the failed
    // attempt remains.
    EXPECT_EQ(training.trainingPiDigitsString, "31415");
}

TEST_F(PiTrainingTest, NoDigitIsPeekedPastTheLastKnownDigitOfPi) {
    const int last = PiDigits::PiStringLength;
    // Set directly on the training object, so the limit that ParseStartPoint puts on typed input
    // does not apply. Ten digits are asked for but only three are left: last - 2, last - 1 and
    // last.
    int current = Start(last - 2, 10);
    EXPECT_EQ(training.trainingPiDigitsString, "..." + digits.GetDigits(last - 7, last));
    EXPECT_EQ(training.TrainingPiDisplayText(current),
              "<color=\"white\">..." + digits.GetDigits(last - 7, last - 3) +
                  "</color><color=\"yellow\"><b>" + digits.GetCorrectDigit(last - 2) +
                  "</b></color><color=\"white\">" + digits.GetDigits(last - 1, last) + "</color>");
    training.OnCorrectDigit(current++);
    training.OnCorrectDigit(current++);
    // The window stays as it was because no further digit can be added; only the highlight moves,
    // here onto the last digit.
    EXPECT_EQ(training.trainingPiDigitsString, "..." + digits.GetDigits(last - 7, last));
    EXPECT_EQ(training.TrainingPiDisplayText(current),
              "<color=\"white\">..." + digits.GetDigits(last - 7, last - 1) +
                  "</color><color=\"yellow\"><b>" + digits.GetCorrectDigit(last) +
                  "</b></color><color=\"white\"></color>");
}

TEST(PiTrainingInputTest, SettingsAreRefusedOutOfRangeAndFallBackWhenNotANumber) {
    struct Case {
        const char* text;
        std::optional<int> start;
        std::optional<int> peek;
    };
    // No value means the input was refused. Numbers out of range are refused, even one too large
    // for an int, while text that is not wholly a number falls back to start 1 and peek 5, so
    // "12x" is not read as 12. The largest peek count, 56, makes exactly 64 characters together
    // with the dots and five context digits, the length the window is cut to.
    const Case cases[] = {
        {"1", 1, 1},
        {"250", 250, std::nullopt},
        {"0", std::nullopt, 0},
        {"-3", std::nullopt, std::nullopt},
        {"56", 56, 56},
        {"57", 57, std::nullopt},
        {"100021", 100021, std::nullopt},
        {"100022", std::nullopt, std::nullopt},
        {"99999999999999", std::nullopt, std::nullopt},
        {"abc", 1, 5},
        {"", 1, 5},
        {"12x", 1, 5},
    };
    for (const Case& c : cases) {
        const auto start = PiTraining::ParseStartPoint(c.text);
        EXPECT_EQ(start.value, c.start) << "start point " << c.text;
        // A refusal text comes exactly when there is no value, so a caller can test either one.
        EXPECT_EQ(start.refusal.empty(), c.start.has_value()) << c.text;
        const auto peek = PiTraining::ParsePeekCount(c.text);
        EXPECT_EQ(peek.value, c.peek) << "peek count " << c.text;
        EXPECT_EQ(peek.refusal.empty(), c.peek.has_value()) << c.text;
    }
    EXPECT_EQ(PiTraining::ParseStartPoint("0").refusal,
              "Pick a start point from 1 to 100021. Digit 1 is the first 3.");
    EXPECT_EQ(PiTraining::ParsePeekCount("99").refusal, "Peek at 0 to 56 digits. 0 hides them all.");
}

} // namespace
