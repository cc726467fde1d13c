#pragma once

#include "game/race/PiDigits.h"

#include <optional>
#include <string>

namespace Zintra {

// Training's own state and rules, apart from the race it runs in: where training starts, how many
// digits are peeked at, and the training window, one string of the digits shown (up to five of
// context before the start point, the digits typed, the peeked digits), possibly with "..." at its
// front or two spaces between earlier attempts. The position to type now stays with the caller.
// Nothing here is saved: a new run starts at position 1 with five peeked digits.
class PiTraining {
public:
    static constexpr int trainingMaxDigitStringLength = 64;
    static constexpr int DefaultStartPiDigit = 1;
    static constexpr int ContextDigits = 5;
    // A fresh window holds "...", the context digits and every peeked digit; more would not fit.
    static constexpr int MaxDigitsToShowForTraining = trainingMaxDigitStringLength - 3 - ContextDigits;
    // Training runs on a course of this many digits; a start point past it would show digits
    // that are not pi's.
    static constexpr int MaxTrainingStartPiDigit = PiDigits::MaxPiDigits;

    // A setting typed by the player: the value to use, or the message that refuses it.
    struct SettingInput {
        std::optional<int> value;
        std::string refusal;
    };

    explicit PiTraining(const PiDigits& digits) : digits(digits) {}

    int trainingStartPiDigit = DefaultStartPiDigit;
    int digitsToShowForTraining = PiDigits::DigitsToShowForTraining;
    std::string trainingPiDigitsString;

    // Starts the window again at the start point; returns the position to type now.
    int ResetPiTrainingDigit();
    // After a correct or wrong digit at currentPiDigit: the next digit, if pi has one, comes into view. A
    // correct one also cuts the window from the front to its longest.
    void OnCorrectDigit(int currentPiDigit);
    void OnWrongDigit(int currentPiDigit);
    // The pi display's rich text: typed digits white, the digit to type now yellow and bold, the
    // other peeked digits white, and "." after the leading 3 when it is in the window. To fit a
    // narrow display, hidden characters of the window are left out: the oldest typed ones first,
    // then the farthest peeked ones, never the digit to type now.
    [[nodiscard]] std::string TrainingPiDisplayText(int currentPiDigit, int hidden = 0) const;
    // The peeked digits TrainingPiDisplayText(currentPiDigit, hidden) leaves out at the far end, in
    // order: what the display's overflow line shows.
    [[nodiscard]] std::string FarPeekedDigits(int currentPiDigit, int hidden) const;
    // The most characters TrainingPiDisplayText can leave out.
    [[nodiscard]] int MostHiddenCharacters(int currentPiDigit) const;

    // Text that is not a whole number falls back to the default; whole numbers out of range are
    // refused with a message that says what fits.
    [[nodiscard]] static SettingInput ParseStartPoint(const std::string& text);
    [[nodiscard]] static SettingInput ParsePeekCount(const std::string& text);

private:
    void AppendDigitComingIntoView(int currentPiDigit);
    // The last position the window shows: no digit past the last known one is peeked.
    [[nodiscard]] int LastShownPosition(int currentPiDigit) const;
    [[nodiscard]] int PeekedLength(int currentPiDigit) const;

    const PiDigits& digits;
};

} // namespace Zintra
