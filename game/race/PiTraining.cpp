/*
 * Keeps the training window as one string whose tail is the peeked digits. ResetPiTrainingDigit
 * fills it, and each answer then appends one digit at the back. The display methods store no
 * boundary between typed and peeked digits; they work it out from the current position, so the
 * caller must pass the position that matches the window.
 */
#include "game/race/PiTraining.h"

#include <algorithm>
#include <charconv>

namespace Zintra {

namespace {

// The order of the checks decides the outcome. Text that is all digits but too long for an int is
// refused, while "12a", "+5", a leading space or empty text yields the fallback, because
// from_chars stops early or finds no number. Only then is the range tested, with both ends
// allowed.
PiTraining::SettingInput ParseInRange(const std::string& text, int fallback, int lowest, int highest,
                                      const std::string& refusal) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number too long for an int is still a number, and out of range.
    if (stop == end && error == std::errc::result_out_of_range) {
        return {std::nullopt, refusal};
    }
    if (error != std::errc() || stop != end) {
        return {fallback, ""};
    }
    if (value < lowest || value > highest) {
        return {std::nullopt, refusal};
    }
    return {value, ""};
}

} // namespace

// Start point 10 with five peeked digits gives "..." and positions 5 to 14, so "...5926535897". Up
// to start point 6 the context reaches position 1 and no dots are added.
int PiTraining::ResetPiTrainingDigit() {
    if (digitsToShowForTraining != 0) {
        trainingPiDigitsString.clear();
    } else if (!trainingPiDigitsString.empty()) {
        // Without peeking the window keeps the earlier attempts as history.
        trainingPiDigitsString += "  ";
    }
    int from = trainingStartPiDigit - ContextDigits;
    if (from < 2) {
        from = 1;
    } else {
        trainingPiDigitsString += "...";
    }
    trainingPiDigitsString += digits.GetDigits(from, LastShownPosition(trainingStartPiDigit));
    return trainingStartPiDigit;
}

// Must be given the position just answered. At position 1 with five peeked, positions 1 to 5 are
// in view and 6 is added; with none peeked, it is the answered digit itself that appears. The
// bound matters because GetCorrectDigit would wrap round to the leading 3.
void PiTraining::AppendDigitComingIntoView(int currentPiDigit) {
    if (currentPiDigit + digitsToShowForTraining <= PiDigits::PiStringLength) {
        trainingPiDigitsString += digits.GetCorrectDigit(currentPiDigit + digitsToShowForTraining);
    }
}

void PiTraining::OnCorrectDigit(int currentPiDigit) {
    AppendDigitComingIntoView(currentPiDigit);
    const auto longest = static_cast<size_t>(trainingMaxDigitStringLength);
    if (trainingPiDigitsString.size() > longest) {
        trainingPiDigitsString.erase(0, trainingPiDigitsString.size() - longest);
    }
}

// The window is not cut here, so it can exceed its longest until the next correct digit removes
// the whole excess.
void PiTraining::OnWrongDigit(int currentPiDigit) {
    AppendDigitComingIntoView(currentPiDigit);
}

int PiTraining::LastShownPosition(int currentPiDigit) const {
    return std::min(currentPiDigit + digitsToShowForTraining - 1, PiDigits::PiStringLength);
}

// Shrinks near the end of pi: at the last position only one digit is left to peek at, whatever the
// setting. The clamp to the window's size keeps the index arithmetic of the callers from going
// negative.
int PiTraining::PeekedLength(int currentPiDigit) const {
    return std::clamp(LastShownPosition(currentPiDigit) - currentPiDigit + 1, 0,
                      static_cast<int>(trainingPiDigitsString.size()));
}

// The digit to type now is never counted. A window of ten characters with five peeked can hide
// five typed and four peeked, nine in all.
int PiTraining::MostHiddenCharacters(int currentPiDigit) const {
    const int peeked = PeekedLength(currentPiDigit);
    const int typed = static_cast<int>(trainingPiDigitsString.size()) - peeked;
    return typed + std::max(peeked - 1, 0);
}

std::string PiTraining::TrainingPiDisplayText(int currentPiDigit, int hidden) const {
    const std::string& window = trainingPiDigitsString;
    const int length = static_cast<int>(window.size());
    const int peeked = PeekedLength(currentPiDigit);
    // What hidden asks for beyond the typed characters is taken from the far end. For the window
    // "31415" at position 1 with hidden 2, nothing is typed yet, so the last two digits go and
    // "3.14" remains.
    const int hiddenFront = std::clamp(hidden, 0, length - peeked);
    const int shownEnd = length - std::clamp(hidden - hiddenFront, 0, std::max(peeked - 1, 0));
    // The index of position 1's "3" when the window reaches back that far.
    const int leadingThree = length - LastShownPosition(currentPiDigit);
    const auto append = [&](std::string& text, int i) {
        text += window[static_cast<size_t>(i)];
        if (i == leadingThree) {
            text += '.';
        }
    };
    std::string text = "<color=\"white\">";
    for (int i = hiddenFront; i < length - peeked; ++i) {
        append(text, i);
    }
    text += "</color>";
    for (int i = length - peeked; i < shownEnd; ++i) {
        if (i == length - peeked) {
            // Only the digit is highlighted; a decimal point after it stays white.
            text += "<color=\"yellow\"><b>";
            text += window[static_cast<size_t>(i)];
            text += "</b></color><color=\"white\">";
            if (i == leadingThree) {
                text += '.';
            }
        } else {
            append(text, i);
        }
    }
    // The second white span is opened only together with the yellow digit, so it is closed only
    // when a digit was peeked.
    if (peeked > 0) {
        text += "</color>";
    }
    return text;
}

// Repeats the clamps of TrainingPiDisplayText, and the two must change together or digits would be
// lost or shown twice. In the "31415" example this returns "15"; while typed characters alone
// cover hidden, it is empty.
std::string PiTraining::FarPeekedDigits(int currentPiDigit, int hidden) const {
    const int length = static_cast<int>(trainingPiDigitsString.size());
    const int peeked = PeekedLength(currentPiDigit);
    const int hiddenFront = std::clamp(hidden, 0, length - peeked);
    const int hiddenBack = std::clamp(hidden - hiddenFront, 0, std::max(peeked - 1, 0));
    return trainingPiDigitsString.substr(static_cast<size_t>(length - hiddenBack));
}

PiTraining::SettingInput PiTraining::ParseStartPoint(const std::string& text) {
    return ParseInRange(text, DefaultStartPiDigit, 1, MaxTrainingStartPiDigit,
                        "Pick a start point from 1 to " + std::to_string(MaxTrainingStartPiDigit) +
                            ". Digit 1 is the first 3.");
}

// The highest count is 64 - 3 - 5 = 56. So "0" is accepted, "57" is refused, and "abc" gives five.
PiTraining::SettingInput PiTraining::ParsePeekCount(const std::string& text) {
    return ParseInRange(text, PiDigits::DigitsToShowForTraining, 0, MaxDigitsToShowForTraining,
                        "Peek at 0 to " + std::to_string(MaxDigitsToShowForTraining) +
                            " digits. 0 hides them all.");
}

} // namespace Zintra
