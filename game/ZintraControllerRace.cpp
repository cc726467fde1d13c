// The race step of ZintraController: the per-frame step, digit entry and the two displays.
#include "engine/camera/Camera.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ZintraController.h"
#include "game/background/PopupBearLayerController.h"
#include "game/background/RunningBearLayerController.h"
#include "game/background/UFOLayerController.h"
#include "game/race/PiTraining.h"
#include "game/race/PlayerAvatarController.h"
#include "game/race/ShrinkToWidthOf.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/PanelController.h"
#include "library/util/StringFormatting.h"

namespace Zintra {

namespace {
constexpr float MISTAKE_MESSAGE_SECONDS = 5.0f;
constexpr float MISTAKE_MESSAGE_FADE = 0.5f;
constexpr std::string_view CLOSE_COLOR_TAG = "</color>";
} // namespace

void ZintraController::GamePlayUpdate() {
    const Engine::Input& input = Input();
    // A back key the user interface did not take pauses the race. One it did take is used up:
    // it must not also leave the game, or closing the pause panel with back would quit.
    if (input.GetKeyDown(Engine::KeyCode::Back) && !input.UiConsumedKey(Engine::KeyCode::Back)) {
        OnApplicationPause(true);
    }
    if (timerStarted) {
        if (gamePaused) {
            return;
        }
        const float realDelta = Time().UnscaledDeltaTime();
        elapsedRaceTime += realDelta;
        currentCorrectSequenceElapsedTime += realDelta;
        largestCorrectSequenceElapsedTime += realDelta;
    }
    if (gamePaused) {
        return;
    }
    // A touch the user interface took (the pad, the training settings button) is not a pause.
    if (input.TouchHeld() && !input.UiConsumedTouch()) {
        if (Engine::Camera* camera = Engine::Camera::Main(GetScene())) {
            const Engine::Vector2 touch = input.TouchPosition();
            const Engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0.0f});
            if (world.y >= YCoordPauseThreshold) {
                PauseRace();
            }
        }
    }
    // In the order typed: keys rolled within one frame are still pi in the player's order.
    for (const Engine::KeyCode key : input.KeyPresses()) {
        if (const std::optional<int> digit = Engine::Input::DigitOf(key)) {
            OnNumberEntry(*digit);
        } else if (key == Engine::KeyCode::Space) {
            OnNumberEntry(-1);
        }
    }
    SetAvatarRunSpeed(currentRunSpeed);
    currentPlayerPosition += currentRunSpeed * Time().DeltaTime();
    backgroundController->SetPositionAndSpeed(currentPlayerPosition, currentRunSpeed);

    if (ufoLayer != nullptr) {
        ufoLayer->currentCorrectSequence = currentSequenceLength;
    }
    if (runningBearLayer != nullptr) {
        runningBearLayer->currentCorrectSequence = currentSequenceLength;
    }
    if (popupBearLayer != nullptr) {
        popupBearLayer->currentFlagCount =
            static_cast<int>(currentPlayerPosition / UnitsPerPiMarkerSeparation);
    }
}

void ZintraController::OnNumberEntry(int num) {
    // A key typed past the end, while the Quib brakes, must not start the stopped clock again.
    const bool raceRunOut =
        totalCorrectInputs >= currentRaceFinishLine || (gameStateIsPerfectQuib && errorCount >= 1);
    if (raceRunOut) {
        return;
    }
    if (!timerStarted) {
        FadeAllMessages();
        timerStarted = true;
        StartRoutine(DISPLAY_TIMER_ROUTINE, DisplayTimerUpdate());
    }
    const std::string correct = piDigits->GetCorrectDigit(currentPiDigit);
    if (num == -1) {
        num = correct.front() - '0';
    }
    if (isFalling) {
        return;
    }
    const bool inTraining = gameState == GameStateEnum::Training;
    if (!piDigits->IsDigitCorrect(num, currentPiDigit)) {
        DigitEntered.Invoke(this, {num, false});
        // The answer to the key shows with it, not behind the start hints still fading out.
        const auto answer = [this](const std::string& message) {
            if (displayMessages != nullptr) {
                displayMessages->DisplayMessageNow(message, MISTAKE_MESSAGE_SECONDS, MISTAKE_MESSAGE_FADE);
            }
        };
        if (inTraining) {
            training->OnWrongDigit(currentPiDigit);
            answer("Correct number is " + correct + "!");
            answer("Restart!");
            ResetPiTrainingDigit();
        } else {
            UpdatePiDisplayText(currentPiDigit, correct, true);
            currentPiDigit = 1;
            if (playerControllerPuppet != nullptr) {
                playerControllerPuppet->SetIsFalling(true);
            }
            answer("Oops!");
            answer("Correct number is " + correct + "!");
        }
        currentSequenceLength = 0;
        isFalling = true;
        ++errorCount;
        StartRoutine(FALLING_MONITOR_ROUTINE, PlayerFallingMonitor());
        return;
    }
    DigitEntered.Invoke(this, {num, true});
    if (inTraining) {
        training->OnCorrectDigit(currentPiDigit);
        ++currentPiDigit;
        UpdateTrainingPiDisplayText();
    } else {
        UpdatePiDisplayText(currentPiDigit, correct, false);
        ++currentPiDigit;
    }
    ++currentSequenceLength;
    ++totalCorrectInputs;
    // Past the last known digit training would check digits that are not pi's: it ends there.
    if (inTraining && currentPiDigit > PiDigits::PiStringLength) {
        currentRaceFinishLine = totalCorrectInputs;
    }
    if (currentSequenceLength > largestCorrectSequence) {
        largestCorrectSequence = currentSequenceLength;
        largestCorrectSequenceElapsedTime = currentCorrectSequenceElapsedTime;
    }
}

void ZintraController::UpdatePiDisplayText(int position, const std::string& value, bool isError) {
    if (PiDisplay == nullptr) {
        return;
    }
    // Edited in place, so the label keeps its storage and a key press allocates nothing.
    std::string& text = PiDisplay->text;
    if (isError) {
        text += "<color=\"red\">";
        text += value;
        text += "</color>  ";
    } else {
        text += value;
        if (position == 1) {
            text += ".";
        }
    }
    // The rectangle need not be centred on the label's anchor: its left edge is the limit.
    const float leftLimit = PiDisplayRect.Center().x - 0.5f * piDisplayWidth;
    Engine::Bounds2D bounds = PiDisplay->TextBounds();
    while (bounds.center.x - bounds.extents.x < leftLimit) {
        // A text that cannot lose anything more stops the trimming instead of looping forever.
        if (!DropOldestPiDisplayDigit(text)) {
            break;
        }
        bounds = PiDisplay->TextBounds();
    }
}

bool ZintraController::DropOldestPiDisplayDigit(std::string& text) const {
    if (text.starts_with('<')) {
        const size_t tag = text.find(CLOSE_COLOR_TAG);
        if (tag != std::string::npos && tag > 0) {
            text.erase(0, tag + CLOSE_COLOR_TAG.size());
            return true;
        }
    }
    if (text.size() > 1) {
        text.erase(0, 1);
        return true;
    }
    return false;
}

void ZintraController::UpdateTimerText() {
    using Orvalis::Utilities::StringFormatting;
    const std::string time =
        StringFormatting::TotalSecondsToHoursMinutesSeconds(static_cast<float>(elapsedRaceTime), true);
    if (TimerText != nullptr) {
        TimerText->SetText(time);
    }
    // The timer the Quib holds, the one chosen on the customization screen. Training has no clock
    // (its corner display is hidden), so there this one stands at zero.
    if (Engine::WorldText* held = CustomizationTimerLabel()) {
        const size_t lengthBefore = held->Text().size();
        held->SetText(gameState == GameStateEnum::Training
                          ? StringFormatting::TotalSecondsToHoursMinutesSeconds(0.0f, true)
                          : time);
        // The timers' screens were drawn for a minute clock; past an hour it has three more characters.
        // Only a change of length can change the fit, so the frames in between measure nothing.
        if (held->Text().size() != lengthBefore) {
            ShrinkToWidthOf(*held, "00:00.00");
        }
    }
}

void ZintraController::SetInteractableStateAllNumberButtons(bool isInteractable) {
    Engine::SceneObject* pad =
        gameUIRegisteredPanel != nullptr ? &gameUIRegisteredPanel->Owner() : GameUIPanel;
    if (pad == nullptr) {
        return;
    }
    pad->VisitComponentsInChildren(true, [isInteractable](Engine::Component& component) {
        if (auto* button = dynamic_cast<Engine::Button*>(&component)) {
            button->SetInteractable(isInteractable);
        }
        return false;
    });
}

} // namespace Zintra
