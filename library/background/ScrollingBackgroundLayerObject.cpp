/*
 * Measures a template once, then lends out instances of it by moving them between two lists. The
 * edges are stored relative to the template's origin, so the bounds of an instance follow from its
 * current x alone. An instance leaves from the front of AvailablePool and comes back at its end,
 * which makes the one that has waited longest the next to be used.
 */
#include "library/background/ScrollingBackgroundLayerObject.h"

#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <limits>

namespace Orvalis::Gaming2D::ScrollingBackground {

namespace {
// Starts inverted, with each minimum above its maximum, so the first object measured replaces all
// four values.
struct Extent {
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
};

void Measure(const Engine::SceneObject& object, Extent& extent) {
    const Engine::Vector3 position = object.Position();
    const Engine::Vector3 half = object.LocalScale() * 0.5f;
    extent.minX = std::min(extent.minX, position.x - half.x);
    extent.minY = std::min(extent.minY, position.y - half.y);
    extent.maxX = std::max(extent.maxX, position.x + half.x);
    extent.maxY = std::max(extent.maxY, position.y + half.y);
    for (const Engine::SceneObject& child : object.Children()) {
        Measure(child, extent);
    }
}
} // namespace

ScrollingBackgroundLayerObject::ScrollingBackgroundLayerObject(Engine::SceneObject& templateObject)
    : BackgroundLayerObject(&templateObject), OriginalPosition(templateObject.Position()),
      OriginalScale(templateObject.LocalScale()) {
    // Example: a template at x 10 with scale 4 covers 8 to 12, and its child at x 13 with scale 2
    // covers 12 to 14. Width is then 6, LeftEdge -2 and RightEdge 4, so an instance at x 100
    // reaches from 98 to 104.
    Extent extent;
    Measure(templateObject, extent);
    Width = extent.maxX - extent.minX;
    Height = extent.maxY - extent.minY;
    LeftEdge = extent.minX - OriginalPosition.x;
    RightEdge = extent.maxX - OriginalPosition.x;
    templateObject.SetActive(false);
    for (Engine::SpriteRenderer* sprite :
         templateObject.GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        sprite->readyWhileHidden = true;
    }
    for (Engine::Animator* animator : templateObject.GetComponentsInChildren<Engine::Animator>(true)) {
        animator->LoadAhead();
    }
    AvailablePool.push_back(&templateObject);
    // Room for the template itself, so lending it out the first time does not allocate.
    InUsePool.reserve(1);
}

Engine::SceneObject& ScrollingBackgroundLayerObject::GetAvailableOrCreateInstance() {
    Engine::SceneObject* instance = nullptr;
    if (AvailablePool.empty()) {
        instance = &BackgroundLayerObject->GetScene().Instantiate(*BackgroundLayerObject,
                                                                  BackgroundLayerObject->Parent());
        // Either list may come to hold every instance; sized now, moving between them never
        // allocates during a race.
        const std::size_t instanceCount = InUsePool.size() + 1;
        // AvailablePool is empty here, so the instances in use plus the new one are all there are:
        // with 2 in use, both lists get room for 3.
        InUsePool.reserve(instanceCount);
        AvailablePool.reserve(instanceCount);
    } else {
        instance = AvailablePool.front();
        AvailablePool.erase(AvailablePool.begin());
    }
    // A recycled instance still stands where it was last used, so it is moved back first; a hidden
    // one is thus in place before it is shown.
    instance->SetPosition(OriginalPosition);
    InUsePool.push_back(instance);
    instance->SetActive(true);
    return *instance;
}

void ScrollingBackgroundLayerObject::Recycle(Engine::SceneObject& instance) {
    auto found = std::find(InUsePool.begin(), InUsePool.end(), &instance);
    // Without this check an instance recycled twice would sit in AvailablePool twice and could be
    // lent out for two places at once.
    if (found == InUsePool.end()) {
        Engine::Log::Error(
            "There is a bug, this should not have happened.   Object to be recycled should be in "
            "the InUsePool. Game Object: " +
            instance.Name());
        return;
    }
    InUsePool.erase(found);
    AvailablePool.push_back(&instance);
}

void ScrollingBackgroundLayerObject::RecycleAll() {
    for (Engine::SceneObject* instance : InUsePool) {
        instance->SetActive(false);
        AvailablePool.push_back(instance);
    }
    // Emptied only after the loop, which is still walking the list; clearing keeps the reserved
    // capacity.
    InUsePool.clear();
}

void ScrollingBackgroundLayerObject::DeactivateAllLayerObjects() {
    RecycleAll();
    // Instances that came back through Recycle are still active, so the whole pool is hidden, not
    // just those returned a moment ago.
    for (Engine::SceneObject* instance : AvailablePool) {
        instance->SetActive(false);
    }
}

float ScrollingBackgroundLayerObject::GetLeftBound(const Engine::SceneObject& instance) const {
    return instance.Position().x + LeftEdge;
}

float ScrollingBackgroundLayerObject::GetRightBound(const Engine::SceneObject& instance) const {
    return instance.Position().x + RightEdge;
}

} // namespace Orvalis::Gaming2D::ScrollingBackground
