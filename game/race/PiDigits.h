#pragma once

#include <string>
#include <string_view>

namespace Zintra {

// The digits of pi that races are checked against, shown on the pi display
// and peeked at in training. Positions count from 1 (the leading 3); the
// decimal point is not stored. Positions past the end wrap round to the
// start. Holds no state: the digits are one literal built into the program.
class PiDigits {
public:
    static constexpr int PiStringLength = 100'026;
    static const std::string_view PiString;
    // Training shows this many digits ahead; also the margin kept below the end.
    static constexpr int DigitsToShowForTraining = 5;
    static constexpr int MaxPiDigits = PiStringLength - DigitsToShowForTraining;

    // One character; the empty text for a position below 1, which has no digit.
    std::string GetCorrectDigit(int position) const;
    // Exact text equality: no trimming.
    bool IsDigitCorrect(const std::string& digitString, int position) const;
    bool IsDigitCorrect(int digit, int position) const;
    // A key's character would otherwise be taken for its character code.
    bool IsDigitCorrect(char digit, int position) const = delete;
    // Positions startPos through endPos inclusive; empty when startPos > endPos.
    std::string GetDigits(int startPos, int endPos) const;
};

} // namespace Zintra
