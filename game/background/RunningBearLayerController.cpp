/*
 * Checks the streak after each update and, on a new multiple of the interval, starts one routine
 * that carries the whole chase. The routine first moves the bear itself, step by step towards the
 * target, then leaves it to the layer's scrolling. ScrollSpeed is the switch between the two: 0
 * while the routine sets the position, a share of the runner's movement afterwards. Both loops
 * also end when activeLayer turns false, so the instance is removed on that path too.
 */
#include "game/background/RunningBearLayerController.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Zintra {

namespace {
constexpr const char* ROUTINE = "RunningBear";
constexpr const char* RUN_SPEED = "RunSpeed";
} // namespace

void RunningBearLayerController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Field("BearFollowTimeSeconds", BearFollowTimeSeconds);
    fields.Field("CorrectPiSequenceIntervalForEgg", CorrectPiSequenceIntervalForEgg);
    fields.Reference("RunningBearAnimator", RunningBearAnimator);
}

void RunningBearLayerController::OnResetLayer() {
    lastEggSequence = 0;
    currentCorrectSequence = 0;
    eggShowing = false;
    ScrollSpeed = 0.0f;
    StopRoutine(ROUTINE);
    ReserveRoutines(1);
}

void RunningBearLayerController::OnUpdateComplete() {
    if (IsNewTrigger(currentCorrectSequence, CorrectPiSequenceIntervalForEgg, lastEggSequence) &&
        HasPattern()) {
        StartRoutine(ROUTINE, RunAfterTheQuib());
    }
}

float RunningBearLayerController::TargetX() const {
    const Engine::Camera* camera = Engine::Camera::Main(GetScene());
    const float orthographicSize =
        camera != nullptr ? camera->OrthographicSize() : Engine::Camera{}.orthographicSize;
    // The orthographic size is half the visible height, so this asks whether the view is wider
    // than tall. With size 5 and bounds at -9 and 9, 18 > 10 is landscape and the target is -9 +
    // 1.75 + 1 = -6.25.
    const bool landscape = screenRight - screenLeft > 2.0f * orthographicSize;
    return screenLeft + targetPositionRelativeToScreenLeft + (landscape ? LANDSCAPE_EXTRA : 0.0f);
}

void RunningBearLayerController::SetRunSpeed(float speed) {
    if (RunningBearAnimator != nullptr) {
        RunningBearAnimator->SetFloat(RUN_SPEED, speed);
    }
}

Engine::Routine RunningBearLayerController::RunAfterTheQuib() {
    // The bear keeps its screen position whatever the runner does.
    ScrollSpeed = 0.0f;
    eggShowing = true;
    // Also the mark at which the second loop ends, so the bear leaves exactly where it came in.
    const float startX = screenLeft - Slot().rightCtoCSpace;
    Engine::SceneObject& bear = ShowInstance(startX, SlotObject().OriginalPosition.z);
    AutoMoveSpeed = 0.0f;
    if (auto* animator = bear.GetComponent<Engine::Animator>()) {
        RunningBearAnimator = animator;
    }
    const float target = TargetX();

    for (float elapsed = 0.0f; activeLayer && elapsed < BearFollowTimeSeconds;) {
        const float realDelta = Time().UnscaledDeltaTime();
        float closing = 0.0f;
        Engine::Vector3 position = bear.Position();
        if (position.x < target) {
            closing = closingSpeed;
            // The minimum stops a long frame from carrying the bear past the target: 0.5 s would
            // be a step of 2.5 units.
            position.x = std::min(target, position.x + closingSpeed * realDelta);
        }
        bear.SetPosition(position);
        bear.SetRotation(0.0f);
        SetRunSpeed(closing + currentSpeed);
        elapsed += realDelta;
        co_await Engine::NextFrame{};
    }

    ScrollSpeed = FALL_BEHIND_SCROLL_SPEED;
    while (activeLayer && bear.Position().x > startX) {
        SetRunSpeed(currentSpeed);
        co_await Engine::NextFrame{};
    }
    RemoveInstance();
}

} // namespace Zintra
