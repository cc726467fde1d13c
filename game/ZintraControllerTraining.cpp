// Training in ZintraController: the window of digits on the pi display and the two settings.
#include "engine/rendering/WorldText.h"
#include "game/PiTraining.h"
#include "game/ZintraController.h"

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
    if (PiDisplay != nullptr) {
        PiDisplay->SetText(training->TrainingPiDisplayText(currentPiDigit));
    }
}

void ZintraController::OnChangeQuibStartingPointApply(const std::string& text) {
    gamePaused = false;
    const PiTraining::SettingInput input = PiTraining::ParseStartPoint(text);
    if (!input.value) {
        ShowMessage(input.refusal, REFUSAL_SECONDS, REFUSAL_FADE, 0.0f);
        return;
    }
    GameReset(-1);
    training->trainingStartPiDigit = *input.value;
    training->trainingPiDigitsString.clear();
    ResetPiTrainingDigit();
}

void ZintraController::OnChangeQuibDigitPeekApply(const std::string& text) {
    gamePaused = false;
    const PiTraining::SettingInput input = PiTraining::ParsePeekCount(text);
    if (!input.value) {
        ShowMessage(input.refusal, REFUSAL_SECONDS, REFUSAL_FADE, 0.0f);
        return;
    }
    training->digitsToShowForTraining = *input.value;
    // After the count changes, so the reset's message names the new count.
    GameReset(-1);
    training->trainingPiDigitsString.clear();
    ResetPiTrainingDigit();
}

} // namespace Zintra
