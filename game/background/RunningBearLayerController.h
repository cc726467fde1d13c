#pragma once

#include "engine/routines/Routine.h"
#include "game/background/EasterEggLayerController.h"

namespace Engine {
class Animator;
}

namespace Zintra {

// A bear that runs after the Quib whenever the streak reaches a multiple of the interval. It comes
// in from behind the left edge, closes up to a point behind the Quib and keeps pace there for
// BearFollowTimeSeconds of real time (pauses of the race do not stop that clock), then falls behind
// with the scenery and is taken away once it is back where it started. Its run cycle follows the
// animator's "RunSpeed": its own closing speed plus the runner's.
//
// The game sets currentCorrectSequence every frame during a race.
class RunningBearLayerController : public EasterEggLayerController {
public:
    // How far in from the left screen bound the bear keeps pace, one unit more on landscape screens.
    // Inside the bound on purpose, not 1.75 outside it: out there our bear art stays off screen for
    // the whole chase and the player never sees it.
    static constexpr float targetPositionRelativeToScreenLeft = 1.75f;
    static constexpr float LANDSCAPE_EXTRA = 1.0f;
    // Units per second while catching up.
    static constexpr float closingSpeed = 5.0f;
    // Falling behind, the bear moves with this share of the runner's movement.
    static constexpr float FALL_BEHIND_SCROLL_SPEED = 0.9f;

    float BearFollowTimeSeconds = 100.0f;
    int CorrectPiSequenceIntervalForEgg = 5;
    // The bear's animation controller. The routine drives the animator of the instance it shows,
    // which for the single pooled bear is the template's own.
    Engine::Animator* RunningBearAnimator = nullptr;

    int currentCorrectSequence = 0;

    void DescribeFields(Engine::FieldVisitor& fields) override;
    [[nodiscard]] int LastEggSequence() const { return lastEggSequence; }
    // Where the bear keeps pace, in screen x.
    [[nodiscard]] float TargetX() const;

protected:
    void OnResetLayer() override;
    void OnUpdateComplete() override;

private:
    Engine::Routine RunAfterTheQuib();
    void SetRunSpeed(float speed);

    int lastEggSequence = 0;
};

} // namespace Zintra
