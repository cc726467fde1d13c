#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Orvalis::Gaming2D::ScrollingBackground {

// One kind of object of a layer: its template (a child of the layer's object), the template's
// measured extent and a pool of instances. The template itself, hidden, is the pool's first
// instance; more are copied from it only when the pool runs dry, and none is ever destroyed.
//
// Measuring treats the template and each of its descendants as a unit square scaled by its local
// scale around its world position, so a template's scale (or a child's) must carry its sprite's size.
class ScrollingBackgroundLayerObject {
public:
    explicit ScrollingBackgroundLayerObject(Engine::SceneObject& templateObject);

    // A pooled or new instance, active, at the template's original position, now in use.
    Engine::SceneObject& GetAvailableOrCreateInstance();
    // Back to the pool, left active (it is off screen); logs and changes nothing if not in use.
    void Recycle(Engine::SceneObject& instance);
    // Every in-use instance deactivated and back in the pool.
    void RecycleAll();
    // RecycleAll, then every pooled instance deactivated.
    void DeactivateAllLayerObjects();

    [[nodiscard]] float GetLeftBound(const Engine::SceneObject& instance) const;
    [[nodiscard]] float GetRightBound(const Engine::SceneObject& instance) const;

    Engine::SceneObject* BackgroundLayerObject;
    float Width = 0.0f;
    float Height = 0.0f;
    float LeftEdge = 0.0f;
    float RightEdge = 0.0f;
    Engine::Vector3 OriginalPosition;
    Engine::Vector3 OriginalScale;
    std::vector<Engine::SceneObject*> AvailablePool;
    std::vector<Engine::SceneObject*> InUsePool;
};

} // namespace Orvalis::Gaming2D::ScrollingBackground
