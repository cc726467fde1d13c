/*
 * Passes the race's state on to the animator as named parameters and asks it for named states. The
 * animator pointer is optional throughout: Awake logs once when it is missing, and after that the
 * setters do nothing and the fall query answers false.
 */
#include "game/race/PlayerAvatarController.h"

#include "engine/Log.h"
#include "engine/animation/Animator.h"

namespace Zintra {

void PlayerAvatarController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("animator", animator);
}

void PlayerAvatarController::Awake() {
    if (animator == nullptr) {
        Engine::Log::Error("PlayerAvatarController: no animator is set on " + Owner().Path());
    }
}

// Between 4 and 18 the factor is (speed - 4) / 4 + 1, so a speed of 10 plays at 2.5. At exactly 4
// both branches give 1, so there is no jump there.
float PlayerAvatarController::PlaybackSpeedFor(float runspeed) {
    if (runspeed <= 4.0f) {
        return 1.0f;
    }
    if (runspeed <= 18.0f) {
        return (runspeed - 4.0f) * 3.0f / 12.0f + 1.0f;
    }
    return 4.0f;
}

// The parameter receives the raw speed and only the playback rate is mapped, so any threshold on
// "RunSpeed" is in units of running speed.
void PlayerAvatarController::SetRunSpeed(float runspeed) {
    if (animator != nullptr) {
        animator->SetFloat(RUN_SPEED_PARAMETER, runspeed);
        animator->speed = PlaybackSpeedFor(runspeed);
    }
}

void PlayerAvatarController::SetIsFalling(bool isFalling) {
    if (animator != nullptr) {
        animator->SetBool(IS_FALLING_PARAMETER, isFalling);
    }
}

void PlayerAvatarController::SetIsRaceComplete(bool isRaceComplete) {
    if (animator != nullptr) {
        animator->SetBool(IS_RACE_COMPLETE_PARAMETER, isRaceComplete);
    }
}

bool PlayerAvatarController::IsSpinningFallAnimationPlaying() const {
    return animator != nullptr && animator->IsInState(SPINNING_FALL_STATE);
}

void PlayerAvatarController::PlayIdleAnimation() {
    if (animator != nullptr && !animator->IsInState(IDLE_STATE)) {
        animator->Play(IDLE_STATE);
    }
}

// Unlike PlayIdleAnimation, this does not look at the current state: each call asks for idle and
// then the trophy state again.
void PlayerAvatarController::PlayTrophyScreenAnimation() {
    if (animator != nullptr) {
        animator->Play(IDLE_STATE);
        animator->Play(TROPHY_SCREEN_STATE);
    }
}

} // namespace Zintra
