/*
 * Finds a named element by asking the touch code itself what a tap at the element's centre would
 * press, so the answer follows the same order, clipping and canvas-group rules as a real touch.
 * Both public lookups are the one template with a different element type.
 */
#include "engine/ui/UiQueries.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphics.h"

namespace Engine {
namespace {

// The last element in draw order that is named name and reachable at its centre.
template <typename T> std::optional<UiQueries::Target<T>> FindTopmost(Scene& scene, std::string_view name) {
    const std::vector<T*> elements = UiGraphics::InDrawOrder<T>(scene);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        T* element = *it;
        RectTransform* rect = element->template GetComponent<RectTransform>();
        // These tests come before the hit test, which gathers the scene's graphics anew for each
        // candidate.
        if (element->Owner().Name() != name || rect == nullptr || !element->IsInteractable() ||
            CanvasGroup::EffectiveAlpha(element->Owner()) <= 0.0f) {
            continue;
        }
        const Rect area = rect->ScreenRect();
        const Vector2 center = area.Center();
        // The press must land on this very element. If something else takes it, the search goes on
        // to the next element of the same name further back.
        if (area.width > 0.0f && area.height > 0.0f && UiGraphics::PressTargetAt(scene, center) == element) {
            return UiQueries::Target<T>{element, center};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<UiQueries::Target<Button>> UiQueries::FindTopmostButton(Scene& scene, std::string_view name) {
    return FindTopmost<Button>(scene, name);
}

std::optional<UiQueries::Target<InputField>> UiQueries::FindTopmostInputField(Scene& scene,
                                                                              std::string_view name) {
    return FindTopmost<InputField>(scene, name);
}

} // namespace Engine
