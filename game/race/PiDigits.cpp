/*
 * Looks digits up in the built-in string by position; the checks and the range reader all go
 * through GetCorrectDigit, so they share its wrapping and its handling of positions below 1.
 */
#include "game/race/PiDigits.h"

#include "engine/Log.h"

#include <cstdint>

namespace Zintra {

std::string PiDigits::GetCorrectDigit(int position) const {
    if (position < 1) {
        Engine::Log::Error("PiDigits error: no digit at position " + std::to_string(position) + ".");
        return {};
    }
    // Position 100027 gives index 0, the leading 3 again.
    auto index = static_cast<std::size_t>((static_cast<std::int64_t>(position) - 1) % PiStringLength);
    return std::string(1, PiString[index]);
}

bool PiDigits::IsDigitCorrect(const std::string& digitString, int position) const {
    std::string correct = GetCorrectDigit(position);
    // Without the empty test, empty input would count as correct at a position below 1.
    return !correct.empty() && digitString == correct;
}

bool PiDigits::IsDigitCorrect(int digit, int position) const {
    return IsDigitCorrect(std::to_string(digit), position);
}

std::string PiDigits::GetDigits(int startPos, int endPos) const {
    std::string digits;
    // The 64-bit counter lets the loop end even when endPos is the largest int.
    for (std::int64_t position = startPos; position <= endPos; ++position) {
        digits += GetCorrectDigit(static_cast<int>(position));
    }
    return digits;
}

} // namespace Zintra
