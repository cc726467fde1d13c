// The frame routines of ZintraController: the timer display, the runner's speed and the falling monitor.
#include "engine/time/Time.h"
#include "game/ZintraController.h"
#include "game/race/PlayerAvatarController.h"
#include "game/race/RunSpeedModel.h"

#include <algorithm>

namespace Zintra {

// Runs the parts of a race that span many frames, as coroutines that share the controller's fields
// with GamePlayUpdate. The speed routine writes currentRunSpeed, GamePlayUpdate turns it into
// currentPlayerPosition, and the routine reads that back to see how far the runner is behind the
// digits typed. The falling monitor waits on the same speed and then clears isFalling, which
// blocks digit entry while set. raceIsComplete, set once the runner stands still, lets the monitor
// skip its penalty.
Engine::Routine ZintraController::DisplayTimerUpdate() {
    while (gameInProgress) {
        UpdateTimerText();
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
}

Engine::Routine ZintraController::PlayerRunSpeedCalculation() {
    const float minSpeed = gameState == GameStateEnum::Training ? RunSpeedModel::minRunSpeedTraining
                                                                : RunSpeedModel::minRunSpeed;
    bool raceComplete = false;
    bool skipRun = false;
    while (!raceComplete) {
        if (gamePaused) {
            co_await Engine::NextFrame{};
            continue;
        }
        const bool lostPerfectRace = gameStateIsPerfectQuib && errorCount >= 1;
        // No digit is right yet, so the runner waits. If the first key of a perfect race was
        // wrong, the race is already lost at 0 correct digits, and skipRun carries that past the
        // wait.
        if (totalCorrectInputs == 0) {
            if (!lostPerfectRace) {
                co_await Engine::NextFrame{};
                continue;
            }
            skipRun = true;
        }
        const float gap = RunSpeedModel::Gap(totalCorrectInputs, currentPlayerPosition);
        currentRunSpeed =
            RunSpeedModel::NextSpeed(currentRunSpeed, gap, lastDelta, totalCorrectInputs,
                                     currentPlayerPosition, Time().DeltaTime(), minSpeed, skipRun);
        lastDelta = gap;
        raceComplete = totalCorrectInputs >= currentRaceFinishLine || lostPerfectRace;
        co_await Engine::NextFrame{};
    }

    if (gameState == GameStateEnum::Training) {
        ShowMessage("Maximum Pi Digist Reached!  Restart!");
    }
    if (playerControllerPuppet != nullptr) {
        playerControllerPuppet->SetIsRaceComplete(true);
    }
    // GamePlayUpdate moves the position the loop below waits for. At 0 correct digits the finish
    // is 0 too.
    const float finish = UnitsPerPiMarkerSeparation * static_cast<float>(totalCorrectInputs);
    while (currentPlayerPosition < finish) {
        if (!gamePaused) {
            if (skipRun) {
                break;
            }
            currentRunSpeed = RunSpeedModel::FinishingSpeed(currentRunSpeed, totalCorrectInputs,
                                                            currentPlayerPosition, Time().DeltaTime());
        }
        co_await Engine::NextFrame{};
    }
    // Stops the clock on arrival at the last marker, before braking, so the slowing down is not
    // timed.
    timerStarted = false;
    while (currentRunSpeed > 0.001f) {
        if (!gamePaused) {
            currentRunSpeed = RunSpeedModel::StoppingSpeed(currentRunSpeed, Time().DeltaTime());
        }
        co_await Engine::NextFrame{};
    }
    currentRunSpeed = 0.0f;
    raceIsComplete = true;
}

Engine::Routine ZintraController::PlayerFallingMonitor() {
    SetInteractableStateAllNumberButtons(false);
    co_await Engine::NextFrame{};
    float movingTime = 0.0f;
    while (currentRunSpeed > 0.001f) {
        movingTime += Time().DeltaTime();
        co_await Engine::NextFrame{};
    }
    if (!raceIsComplete) {
        // Time spent slowing down counts toward the penalty, but the wait is at least 0.25 s: with
        // 0.1 s left over, it is still 0.25 s.
        co_await Engine::WaitRealSeconds{std::max(fallPenaltyTime - movingTime, 0.25f)};
    }
    if (playerControllerPuppet != nullptr) {
        playerControllerPuppet->SetIsFalling(false);
    }
    isFalling = false;
    SetInteractableStateAllNumberButtons(true);
    if (!raceIsComplete && gameState != GameStateEnum::Training) {
        ShowMessage("Restart Pi!", 5.0f, 0.5f, 0.0f);
    }
    co_await Engine::NextFrame{};
    if (gameState != GameStateEnum::NewRaceRecordScreen) {
        if (playerControllerPuppet != nullptr) {
            playerControllerPuppet->PlayIdleAnimation();
        }
    }
}

} // namespace Zintra
