#include "engine/ui/CanvasGroup.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// Calls visit for each enabled group from the element upwards, until a group
// that ignores its parents' groups.
template <typename Visit> void ForEachGroup(const SceneObject& element, Visit visit) {
    for (const SceneObject* object = &element; object != nullptr; object = object->Parent()) {
        // Walks the components in place: this runs for every button every frame.
        for (const Component& component : object->Components()) {
            const auto* group = ComponentCast<const CanvasGroup>(&component);
            if (group == nullptr || !group->Enabled()) {
                continue;
            }
            visit(*group);
            if (group->ignoreParentGroups) {
                return;
            }
        }
    }
}

} // namespace

void CanvasGroup::DescribeFields(FieldVisitor& fields) {
    fields.Field("alpha", alpha);
    fields.Field("interactable", interactable);
    fields.Field("blocksRaycasts", blocksRaycasts);
    fields.Field("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& element) {
    float result = 1.0f;
    ForEachGroup(element, [&](const CanvasGroup& group) { result *= group.alpha; });
    return result;
}

bool CanvasGroup::IsInteractable(const SceneObject& element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& group) { result = result && group.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& group) { result = result && group.blocksRaycasts; });
    return result;
}

} // namespace Engine
