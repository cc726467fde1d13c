// Training in ZintraController: the window of digits on the pi display and the two settings.
#include "engine/rendering/WorldText.h"
#include "game/ZintraController.h"
#include "game/race/PiTraining.h"

#include <algorithm>

namespace Zintra {

namespace {
constexpr float REFUSAL_SECONDS = 5.0f;
constexpr float REFUSAL_FADE = 0.5f;
// Below this the digits would be too small to read on a phone.
constexpr float SMALLEST_PEEK_FONT_SCALE = 0.5f;
} // namespace

int ZintraController::TrainingStartPiDigit() const {
    return training->trainingStartPiDigit;
}

int ZintraController::DigitsToShowForTraining() const {
    return training->digitsToShowForTraining;
}

const std::string& ZintraController::TrainingPiDigitsString() const {
    return training->trainingPiDigitsString;
}

void ZintraController::ResetPiTrainingDigit() {
    currentPiDigit = training->ResetPiTrainingDigit();
    UpdateTrainingPiDisplayText();
}

void ZintraController::UpdateTrainingPiDisplayText() {
    if (PiDisplay == nullptr) {
        return;
    }
    PiDisplay->fontSize = piDisplayFontSize;
    const float leftLimit = PiDisplayRect.Center().x - 0.5f * piDisplayWidth;
    const auto leftEdge = [&] {
        const Engine::Bounds2D bounds = PiDisplay->TextBounds();
        return bounds.center.x - bounds.extents.x;
    };
    const auto fits = [&](int hidden) {
        PiDisplay->SetText(training->TrainingPiDisplayText(currentPiDigit, hidden));
        return leftEdge() >= leftLimit;
    };
    if (fits(0)) {
        return;
    }
    // Typed digits may scroll off the front, as in a race; the leftmost that fit are found by
    // halving, as the width only shrinks with each character left out.
    const int history = training->HistoryLength(currentPiDigit);
    if (fits(history)) {
        int lowest = 0;
        int highest = history;
        while (lowest + 1 < highest) {
            const int middle = (lowest + highest) / 2;
            (fits(middle) ? highest : lowest) = middle;
        }
        fits(highest);
        return;
    }
    // More peeked digits than one line holds: all of them on two lines, smaller if need be.
    PiDisplay->SetText(training->TrainingPeekDisplayText(currentPiDigit));
    const Engine::Bounds2D bounds = PiDisplay->TextBounds();
    const float rightEdge = bounds.center.x + bounds.extents.x;
    const float scale = (rightEdge - leftLimit) / (2.0f * bounds.extents.x);
    if (scale >= SMALLEST_PEEK_FONT_SCALE) {
        PiDisplay->fontSize = piDisplayFontSize * std::min(scale, 1.0f);
        return;
    }
    // A display too narrow even for that keeps the digit to type and the nearest peeked ones.
    int lowest = history;
    int highest = training->MostHiddenCharacters(currentPiDigit);
    while (lowest + 1 < highest) {
        const int middle = (lowest + highest) / 2;
        (fits(middle) ? highest : lowest) = middle;
    }
    fits(highest);
}

void ZintraController::OnChangeQuibStartingPointApply(const std::string& text) {
    ApplyTrainingSetting(PiTraining::ParseStartPoint(text), &PiTraining::trainingStartPiDigit);
}

void ZintraController::OnChangeQuibDigitPeekApply(const std::string& text) {
    ApplyTrainingSetting(PiTraining::ParsePeekCount(text), &PiTraining::digitsToShowForTraining);
}

void ZintraController::ApplyTrainingSetting(const PiTraining::SettingInput& input, int PiTraining::*setting) {
    gamePaused = false;
    if (!input.value) {
        ShowMessage(input.refusal, REFUSAL_SECONDS, REFUSAL_FADE, 0.0f);
        return;
    }
    // Before the reset, so its message already names a new peek count.
    (*training).*setting = *input.value;
    GameReset(-1);
    training->trainingPiDigitsString.clear();
    ResetPiTrainingDigit();
}

} // namespace Zintra
