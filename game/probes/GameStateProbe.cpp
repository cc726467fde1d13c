/*
 * Copies the controller's race values into one flat JSON object, in a fixed key order because
 * ordered_json keeps insertion order. Measured floats pass through Hundredths first, while
 * counters and flags go in as they are.
 */
#include "game/probes/GameStateProbe.h"

#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "game/ZintraController.h"

#include <cmath>

namespace Zintra {

namespace {
// Widens to double before rounding, since a float's own error would otherwise show up as extra
// decimals in the JSON. For example 12.3456 becomes 1234.56, then 1235, then 12.35.
double Hundredths(float value) {
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}
} // namespace

nlohmann::ordered_json GameStateProbe::Report(const Engine::Scene& scene) {
    nlohmann::ordered_json report;
    const auto* controller = scene.FindObjectOfType<ZintraController>(true);
    if (controller == nullptr) {
        report["state"] = nullptr;
        return report;
    }
    // This reference points into report, and ordered_json stores its members in a vector. Adding
    // another key to report while state is in use could leave the reference dangling.
    nlohmann::ordered_json& state = report["state"];
    state["gameState"] = GameStateName(controller->GameState());
    state["perfectPi"] = controller->GameStateIsPerfectQuib();
    state["raceLength"] = controller->CurrentRaceLength();
    state["currentPiDigit"] = controller->CurrentPiDigit();
    state["totalCorrectInputs"] = controller->TotalCorrectInputs();
    state["largestCorrectSequence"] = controller->LargestCorrectSequence();
    state["errorCount"] = controller->ErrorCount();
    state["position"] = Hundredths(controller->CurrentPlayerPosition());
    state["runSpeed"] = Hundredths(controller->CurrentRunSpeed());
    state["elapsedRaceTime"] = Hundredths(controller->ElapsedRaceTime());
    state["timerStarted"] = controller->TimerStarted();
    state["isFalling"] = controller->IsFalling();
    state["gamePaused"] = controller->GamePaused();
    state["raceIsComplete"] = controller->RaceIsComplete();
    state["piDisplay"] = controller->PiDisplay != nullptr ? controller->PiDisplay->Text() : std::string();
    state["timerText"] = controller->TimerText != nullptr ? controller->TimerText->Text() : std::string();
    // The two training keys exist only in the training state, so a reader must expect them to be
    // absent elsewhere.
    if (controller->GameState() == GameStateEnum::Training) {
        state["trainingStartPiDigit"] = controller->TrainingStartPiDigit();
        state["digitsToShowForTraining"] = controller->DigitsToShowForTraining();
    }
    return report;
}

} // namespace Zintra
