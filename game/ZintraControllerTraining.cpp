// Training in ZintraController: the window of digits on the pi display and the two settings.
#include "engine/rendering/WorldText.h"
#include "game/ZintraController.h"
#include "game/race/PiTraining.h"

#include <algorithm>

namespace Zintra {

namespace {
constexpr float REFUSAL_SECONDS = 5.0f;
constexpr float REFUSAL_FADE = 0.5f;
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
    // The window can be wider than the display: leave out the fewest characters that make it fit,
    // found by halving, as the width only shrinks with each character left out.
    const float leftLimit = PiDisplayRect.Center().x - 0.5f * piDisplayWidth;
    const auto fits = [&](int hidden) {
        PiDisplay->SetText(training->TrainingPiDisplayText(currentPiDigit, hidden));
        const Engine::Bounds2D bounds = PiDisplay->TextBounds();
        return bounds.center.x - bounds.extents.x >= leftLimit;
    };
    int lowest = 0;
    int highest = training->MostHiddenCharacters(currentPiDigit);
    if (fits(lowest)) {
        highest = lowest;
    } else {
        while (lowest + 1 < highest) {
            const int middle = (lowest + highest) / 2;
            (fits(middle) ? highest : lowest) = middle;
        }
        PiDisplay->SetText(training->TrainingPiDisplayText(currentPiDigit, highest));
    }
    ShowOverflowingPeekedDigits(training->FarPeekedDigits(currentPiDigit, highest));
}

void ZintraController::ShowOverflowingPeekedDigits(const std::string& digits) {
    if (TrainingPeekDisplay == nullptr) {
        return;
    }
    // The overflow brings a band behind both lines; two bands would meet in a seam.
    TrainingPeekDisplay->Owner().SetActive(!digits.empty());
    if (TrainingDigitsBacking != nullptr) {
        TrainingDigitsBacking->SetActive(digits.empty());
    }
    if (digits.empty()) {
        return;
    }
    // The line below the display takes the peeked digits the display cannot: in rows of equal
    // length as wide as the display, the digits being all of one width.
    TrainingPeekDisplay->SetText("0");
    const float digitWidth = TrainingPeekDisplay->TextBounds().Size().x;
    const size_t perRow = digitWidth > 0.0f
                              ? std::max<size_t>(1, static_cast<size_t>(piDisplayWidth / digitWidth))
                              : digits.size();
    const size_t rows = (digits.size() + perRow - 1) / perRow;
    const size_t balanced = (digits.size() + rows - 1) / rows;
    std::string text;
    for (size_t i = 0; i < digits.size(); i += balanced) {
        text += (text.empty() ? "" : "\n") + digits.substr(i, balanced);
    }
    TrainingPeekDisplay->SetText(text);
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
