#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace Engine {

class Component;
class Graphic;

// The order the user interface is drawn in, shared by the renderer and by touch
// hit-testing so that what is seen on top is what a touch reaches: canvases by
// sortingOrder (then hierarchy order), and within a canvas hierarchy order, so
// a later sibling is drawn over an earlier one and children over their parent.
class UiGraphics {
public:
    // Active, enabled root canvases, back to front.
    [[nodiscard]] static std::vector<Canvas*> CanvasesInDrawOrder(Scene& scene);
    // The same into a list the caller keeps, so a frame's drawing need not allocate.
    static void CanvasesInDrawOrder(Scene& scene, std::vector<Canvas*>& into);
    // For a walk from the roots that finds the root canvases along the way: adds the object's
    // active, enabled canvases and tells whether it has any canvas at all (the walk then goes no
    // deeper: canvases below are nested). SortInDrawOrder then puts what was found back to front.
    static bool TakeRootCanvases(const SceneObject& object, std::vector<Canvas*>& into);
    static void SortInDrawOrder(std::vector<Canvas*>& canvases);

    // Active, enabled components of type T under the canvases, back to front.
    template <typename T> [[nodiscard]] static std::vector<T*> InDrawOrder(Scene& scene) {
        std::vector<T*> result;
        for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
            for (T* component : canvas->Owner().GetComponentsInChildren<T>()) {
                if (component->IsActiveAndEnabled()) {
                    result.push_back(component);
                }
            }
        }
        return result;
    }

    // Whether the object's rectangle clips what is below it: it is the viewport
    // of an active scroll area (a scroll area without a viewport clips to itself).
    [[nodiscard]] static bool ClipsChildren(const SceneObject& object);

    // The topmost graphic under the point that takes touches: a raycast target
    // not inside a canvas group that lets touches through, and not clipped away
    // at that point by a scroll area's viewport. Null for none.
    [[nodiscard]] static Graphic* Raycast(Scene& scene, Vector2 screenPoint);
    // The element a touch at the point acts on: the nearest Button or InputField
    // at or above the topmost graphic there. Null for none.
    [[nodiscard]] static Component* PressTargetAt(Scene& scene, Vector2 screenPoint);
    // The same for a touch already known to hit graphic (which may be null).
    [[nodiscard]] static Component* PressTargetOf(Graphic* graphic);
};

} // namespace Engine
