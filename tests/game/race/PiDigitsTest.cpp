/*
 * Checks the built-in digits of pi and the ways to look them up. The store is compared with digits
 * computed by MachinPiDigits, and the lookups are then tested against the store and against known
 * digits. Positions count from one with the leading 3 as position 1, and past the end they start
 * again from the front. Typed digits are judged as text.
 */
#include "game/race/PiDigits.h"

#include "tests/common/LogCapture.h"
#include "tests/game/race/MachinPi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

using Zintra::PiDigits;

TEST(PiDigitsTest, StoreHoldsTheDigitsOfPiWithoutThePoint) {
    // 100,026 is the 100,021 of MaxPiDigits plus the 5 digits shown for training, so a start at
    // the largest position still has digits to show after it.
    EXPECT_EQ(PiDigits::PiString.size(), 100'026u);
    EXPECT_TRUE(PiDigits::PiString.starts_with("3141592653589793238462643383"));
    EXPECT_TRUE(std::all_of(PiDigits::PiString.begin(), PiDigits::PiString.end(),
                            [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(PiDigits::DigitsToShowForTraining, 5);
    EXPECT_EQ(PiDigits::MaxPiDigits, 100'021);
}

TEST(PiDigitsTest, StoredDigitsAgreeWithMachinsFormula) {
    // Covers the 999999 run at decimal 762 and the first few thousand digits;
    // tools/check_pi_digits.py checks the whole store the same way.
    const int count = 5'000;
    std::string expected = TestSupport::MachinPiDigits(count);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(count));
    // Checks the reference itself against known digits first, so that an error in the computation
    // is not mistaken for one in the store.
    EXPECT_EQ(expected.substr(0, 12), "314159265358");
    // ASSERT stops at the first difference, which keeps one shifted digit from reporting thousands
    // of failures.
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(PiDigits::PiString[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)])
            << "position " << i + 1;
    }
}

TEST(PiDigitsTest, DigitAtAPositionCountsFromOneAndWraps) {
    const std::string last(1, PiDigits::PiString.back());
    // The store has 100,026 digits, so position 100,027 is the first 3 again, and 2 * 100,026 + 3
    // lands on position 3, the 4.
    const std::pair<int, std::string> cases[] = {
        {1, "3"},   {2, "1"},        {3, "4"},       {6, "9"},       {33, "0"},
        {764, "9"}, {100'026, last}, {100'027, "3"}, {100'028, "1"}, {2 * 100'026 + 3, "4"},
    };
    PiDigits pi;
    for (const auto& [position, digit] : cases) {
        EXPECT_EQ(pi.GetCorrectDigit(position), digit) << position;
    }
    EXPECT_EQ(pi.GetCorrectDigit(INT_MAX).size(), 1u);
}

TEST(PiDigitsTest, PositionsBelowOneHaveNoDigit) {
    PiDigits pi;
    // INT_MIN is included because subtracting one from it would overflow an int.
    for (int position : {0, -1, -100'026, INT_MIN}) {
        // A new capture for each position, so the message found below belongs to this one.
        TestSupport::LogCapture log;
        EXPECT_EQ(pi.GetCorrectDigit(position), "") << position;
        // GetCorrectDigit returns "" here, so a bare comparison of texts would call an empty input
        // correct.
        EXPECT_FALSE(pi.IsDigitCorrect("", position)) << position;
        EXPECT_FALSE(pi.IsDigitCorrect(3, position)) << position;
        EXPECT_TRUE(log.Contains("PiDigits error: no digit at position " + std::to_string(position) + "."));
    }
}

TEST(PiDigitsTest, DigitTextMustMatchExactly) {
    const std::pair<std::string, bool> cases[] = {
        {"4", true}, {" 4", false}, {"4 ", false}, {"", false}, {"41", false}, {"3", false},
    };
    PiDigits pi;
    for (const auto& [text, correct] : cases) {
        EXPECT_EQ(pi.IsDigitCorrect(text, 3), correct) << '"' << text << '"';
    }
}

TEST(PiDigitsTest, KeyDigitIsComparedAsItsDecimalText) {
    struct Case {
        int digit;
        int position;
        bool correct;
    };
    // -4 must not pass for 4, nor 14 for the 1 at position 2 because it begins with it. Position
    // 100,027 wraps to the first 3.
    const Case cases[] = {
        {4, 3, true},   {3, 1, true},   {0, 33, true},      {5, 3, false},
        {-4, 3, false}, {14, 2, false}, {3, 100'027, true},
    };
    PiDigits pi;
    for (const Case& c : cases) {
        EXPECT_EQ(pi.IsDigitCorrect(c.digit, c.position), c.correct) << c.digit << " at " << c.position;
    }
}

TEST(PiDigitsTest, DigitRunsAreInclusiveAndMayWrap) {
    struct Case {
        int startPos;
        int endPos;
        std::string digits;
    };
    // Offset 100,024 is position 100,025, so the tail is the last two digits, and a run up to
    // 100,028 goes on with "31" from the front.
    const std::string tail(PiDigits::PiString.substr(100'024));
    // An end just before the start gives an empty run. Positions 763 to 768 hold the six nines,
    // which start at decimal 762 because the leading 3 takes position 1.
    const Case cases[] = {
        {1, 5, "31415"}, {5, 4, ""}, {3, 3, "4"}, {760, 768, "134999999"}, {100'025, 100'028, tail + "31"},
    };
    PiDigits pi;
    for (const Case& c : cases) {
        EXPECT_EQ(pi.GetDigits(c.startPos, c.endPos), c.digits) << c.startPos << ".." << c.endPos;
    }
    EXPECT_EQ(pi.GetDigits(1, PiDigits::PiStringLength), PiDigits::PiString);
}

} // namespace
