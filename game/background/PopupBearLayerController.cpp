/*
 * Runs the bear's appearance as a routine: the end of each frame step checks the flag count, and a
 * hit starts PopUp, which places the bear, waits until it is out of sight and gives it back. A
 * reset can cut this short at any point.
 */
#include "game/background/PopupBearLayerController.h"

#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Zintra {

namespace {
constexpr const char* ROUTINE = "PopupBear";
}

void PopupBearLayerController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Field("TriggerFlagsToShow", TriggerFlagsToShow);
}

void PopupBearLayerController::OnResetLayer() {
    // A stopped routine does not get to RemoveInstance, so the flag has to be cleared here or no
    // bear would show again.
    eggShowing = false;
    currentFlagCount = 0;
    lastFlagCount = 0;
    StopRoutine(ROUTINE);
    ReserveRoutines(1);
}

void PopupBearLayerController::OnUpdateComplete() {
    // The trigger test comes first and stores the count, so a multiple reached without a pattern
    // is used up.
    if (IsNewTrigger(currentFlagCount, TriggerFlagsToShow, lastFlagCount) && HasPattern()) {
        StartRoutine(ROUTINE, PopUp());
    }
}

bool PopupBearLayerController::IsBearOffScreen(const Engine::SceneObject& bear) const {
    return IsObjectOffScreen(SlotObject().GetLeftBound(bear) - EDGE_TOLERANCE,
                             SlotObject().GetRightBound(bear));
}

Engine::Routine PopupBearLayerController::PopUp() {
    eggShowing = true;
    Engine::SceneObject& bear =
        ShowInstance(screenRight + Slot().leftCtoCSpace, SlotObject().OriginalPosition.z);
    AutoMoveSpeed = 0.0f;
    // A pooled bear would otherwise carry on from wherever its last appearance left the motion.
    if (auto* animator = bear.GetComponent<Engine::Animator>();
        animator && !animator->CurrentStateName().empty()) {
        animator->Play(animator->CurrentStateName());
    }
    // Switching the layer off also ends the wait, as the bear may already be back in its pool.
    while (activeLayer && !IsBearOffScreen(bear)) {
        co_await Engine::NextFrame{};
    }
    Engine::Log::Debug("PopupBearLayerController: the bear is off screen.");
    RemoveInstance();
}

} // namespace Zintra
