/*
 * Gives the surprise layers their trigger test and the handling of their one instance. A subclass
 * asks IsNewTrigger and HasPattern first, then calls ShowInstance, and ends with RemoveInstance,
 * which clears the eggShowing flag that holds back further triggers.
 */
#include "game/background/EasterEggLayerController.h"

#include "engine/scene/SceneObject.h"

namespace Zintra {

using namespace Orvalis::Gaming2D::ScrollingBackground;

bool EasterEggLayerController::IsNewTrigger(int counter, int interval, int& lastValue) const {
    if (counter == 0) {
        lastValue = 0;
        return false;
    }
    // With an interval of 75 the counter may stay at 75 for many frames, and lastValue lets only
    // the first one through. A multiple met while something is showing is not stored, so it can
    // still trigger if the counter has not moved on.
    if (eggShowing || interval < 1 || counter % interval != 0 || counter == lastValue) {
        return false;
    }
    lastValue = counter;
    return true;
}

bool EasterEggLayerController::HasPattern() const {
    return displaySequence && !displaySequence->backgroundDefList.empty() && !InUseLayerObjectList.empty();
}

const ScrollingBackgroundSpacingDefinition& EasterEggLayerController::Slot() const {
    return displaySequence->backgroundDefList.front();
}

const ScrollingBackgroundLayerObject& EasterEggLayerController::SlotObject() const {
    return *InUseLayerObjectList.front();
}

Engine::SceneObject& EasterEggLayerController::ShowInstance(float x, float depth, float scaleFactor) {
    ScrollingBackgroundLayerObject& object = *InUseLayerObjectList.front();
    Engine::SceneObject& instance = object.GetAvailableOrCreateInstance();
    // Scaling starts from the template, so a reused instance does not build up earlier factors.
    instance.SetLocalScale(object.OriginalScale * scaleFactor);
    instance.SetPosition({x, object.OriginalPosition.y, depth});
    instance.SetRotation(0.0f);
    AddOjectToDisplayedObjects(instance, 0, false);
    return instance;
}

void EasterEggLayerController::RemoveInstance() {
    for (const ScrollingBackgroundDisplayedLayerObject& displayed : displayedObjects) {
        InUseLayerObjectList[static_cast<size_t>(displayed.InUseIndex)]->Recycle(
            *displayed.displayedInstance);
        displayed.displayedInstance->SetActive(false);
    }
    displayedObjects.clear();
    eggShowing = false;
}

} // namespace Zintra
