#include "engine/ui/UiGraphics.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace Engine {

std::vector<Canvas*> UiGraphics::CanvasesInDrawOrder(Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        const SceneObject* parent = canvas->Owner().Parent();
        const bool nested = parent != nullptr && parent->GetComponentInParent<Canvas>() != nullptr;
        if (canvas->IsActiveAndEnabled() && !nested) {
            canvases.push_back(canvas);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

Graphic* UiGraphics::Raycast(Scene& scene, Vector2 screenPoint) {
    const std::vector<Graphic*> graphics = InDrawOrder<Graphic>(scene);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        if (graphic->raycastTarget && CanvasGroup::BlocksRaycasts(graphic->Owner()) &&
            graphic->ScreenRect().Contains(screenPoint)) {
            return graphic;
        }
    }
    return nullptr;
}

Component* UiGraphics::PressTargetOf(Graphic* graphic) {
    for (SceneObject* object = graphic != nullptr ? &graphic->Owner() : nullptr; object != nullptr;
         object = object->Parent()) {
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
