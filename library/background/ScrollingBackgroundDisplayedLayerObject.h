#pragma once

namespace Engine {
class SceneObject;
}

namespace Orvalis::Gaming2D::ScrollingBackground {

// An instance on screen and its slot: the index into the layer's in-use objects and pattern alike.
struct ScrollingBackgroundDisplayedLayerObject {
    Engine::SceneObject* displayedInstance = nullptr;
    int InUseIndex = 0;
};

} // namespace Orvalis::Gaming2D::ScrollingBackground
