#pragma once

#include "library/background/ScrollingBackgroundLayerController.h"

namespace Engine {
class SceneObject;
}

namespace Zintra {

// What the three surprise layers share. Their pattern is one externally managed slot: the base
// class only moves the single instance by the layer's drift and parallax, while the subclass decides
// in a frame routine when to show it, where, how to steer it and when to take it away.
class EasterEggLayerController
    : public Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerController {
public:
    // The surprise is on its way (one instance, one routine).
    [[nodiscard]] bool EggShowing() const { return eggShowing; }

protected:
    // The trigger, run at the end of every frame step: true once for each new multiple of interval
    // while nothing is showing. A counter back at 0 re-arms it, so a streak that breaks and grows
    // back to the same multiple shows the surprise again, even when it broke while one was showing.
    // An interval below 1 never triggers.
    [[nodiscard]] bool IsNewTrigger(int counter, int interval, int& lastValue) const;

    // The slot's spacing; only valid while the layer has a pattern.
    [[nodiscard]] const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundSpacingDefinition&
    Slot() const;
    [[nodiscard]] const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerObject&
    SlotObject() const;
    [[nodiscard]] bool HasPattern() const;

    // Takes the slot's instance, places it at (x, the template's height, depth) with the template's
    // scale times scaleFactor and no rotation, and adds it to the displayed objects.
    Engine::SceneObject& ShowInstance(float x, float depth, float scaleFactor = 1.0f);
    // The instance back in its pool and hidden (it is out of sight), nothing displayed, nothing
    // showing. A layer switched off meanwhile has already pooled everything.
    void RemoveInstance();

    bool eggShowing = false;
};

} // namespace Zintra
