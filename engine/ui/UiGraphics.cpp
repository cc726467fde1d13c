/*
 * Collects the canvases and puts them back to front, then hit-tests graphics by walking that same
 * order from its end. A touch goes from Raycast, which finds the topmost graphic that takes it, to
 * PressTargetOf, which climbs from that graphic to a Button or InputField. Clipping is worked out
 * on the way by climbing the graphic's ancestors. Nothing is kept between calls, so each answer
 * reflects the scene as it stands.
 */
#include "engine/ui/UiGraphics.h"

#include "engine/scene/ComponentCast.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

std::vector<Canvas*> UiGraphics::CanvasesInDrawOrder(Scene& scene) {
    std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(scene, canvases);
    return canvases;
}

namespace {

void CollectRootCanvases(const SceneObject& object, std::vector<Canvas*>& into) {
    // A canvas ends the descent even when it is disabled, so a canvas nested below it is not taken
    // for a root.
    if (!object.ActiveInHierarchy() || UiGraphics::TakeRootCanvases(object, into)) {
        return;
    }
    for (const SceneObject& child : object.Children()) {
        CollectRootCanvases(child, into);
    }
}

} // namespace

void UiGraphics::CanvasesInDrawOrder(Scene& scene, std::vector<Canvas*>& into) {
    into.clear();
    for (const SceneObject& root : scene.Roots()) {
        CollectRootCanvases(root, into);
    }
    SortInDrawOrder(into);
}

bool UiGraphics::TakeRootCanvases(const SceneObject& object, std::vector<Canvas*>& into) {
    bool any = false;
    for (Component& component : object.Components()) {
        if (auto* canvas = ComponentCast<Canvas>(&component)) {
            any = true;
            if (canvas->IsActiveAndEnabled()) {
                into.push_back(canvas);
            }
        }
    }
    return any;
}

void UiGraphics::SortInDrawOrder(std::vector<Canvas*>& canvases) {
    // Stable without the buffer std::stable_sort allocates; there are only a few canvases.
    for (size_t sorted = 1; sorted < canvases.size(); ++sorted) {
        // The strict comparison keeps equal orders as they were found: orders 1, 0, 1 become 0, 1,
        // 1 with the two ones still in hierarchy order.
        for (size_t at = sorted; at > 0 && canvases[at - 1]->sortingOrder > canvases[at]->sortingOrder;
             --at) {
            std::swap(canvases[at - 1], canvases[at]);
        }
    }
}

namespace {

bool IsViewportOf(const ScrollRect* scroll, const SceneObject& object) {
    if (scroll == nullptr || !scroll->IsActiveAndEnabled()) {
        return false;
    }
    // Without a viewport of its own the scroll area's object is the viewport.
    return scroll->viewport != nullptr ? &scroll->viewport->Owner() == &object : &scroll->Owner() == &object;
}

// The point is inside every clipping rectangle above the graphic.
bool IsUnclipped(const Graphic& graphic, Vector2 screenPoint) {
    // Starts at the parent, so a graphic on the viewport object itself is not clipped by that
    // viewport.
    for (SceneObject* ancestor = graphic.Owner().Parent(); ancestor != nullptr;
         ancestor = ancestor->Parent()) {
        if (UiGraphics::ClipsChildren(*ancestor)) {
            RectTransform* rect = ancestor->GetComponent<RectTransform>();
            if (rect != nullptr && !rect->ScreenRect().Contains(screenPoint)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool UiGraphics::ClipsChildren(const SceneObject& object) {
    if (IsViewportOf(object.GetComponent<ScrollRect>(), object)) {
        return true;
    }
    // The ScrollRect may sit on the viewport itself or on its parent, so both places are tried.
    const SceneObject* parent = object.Parent();
    return parent != nullptr && IsViewportOf(parent->GetComponent<ScrollRect>(), object);
}

Graphic* UiGraphics::Raycast(Scene& scene, Vector2 screenPoint) {
    const std::vector<Graphic*> graphics = InDrawOrder<Graphic>(scene);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        if (graphic->raycastTarget && CanvasGroup::BlocksRaycasts(graphic->Owner()) &&
            graphic->ScreenRect().Contains(screenPoint) && IsUnclipped(*graphic, screenPoint)) {
            return graphic;
        }
    }
    return nullptr;
}

Component* UiGraphics::PressTargetOf(Graphic* graphic) {
    for (SceneObject* object = graphic != nullptr ? &graphic->Owner() : nullptr; object != nullptr;
         object = object->Parent()) {
        // A disabled button or field does not end the climb; an enabled one further up still gets
        // the press. On one object the button comes before the field.
        if (Button* button = object->GetComponent<Button>(); button != nullptr && button->Enabled()) {
            return button;
        }
        if (InputField* field = object->GetComponent<InputField>(); field != nullptr && field->Enabled()) {
            return field;
        }
    }
    return nullptr;
}

Component* UiGraphics::PressTargetAt(Scene& scene, Vector2 screenPoint) {
    return PressTargetOf(Raycast(scene, screenPoint));
}

} // namespace Engine
