/*
 * Answers alpha, interactability and raycast questions from a kept list of the canvas groups above
 * an element. ForEach rebuilds the list when the element or the revision differs from the last
 * search, then visits it from the nearest group upwards. The queries fold what they visit: a
 * product for alpha, a logical and for the flags.
 */
#include "engine/ui/CanvasGroupsAbove.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

template <typename Visit> void CanvasGroupsAbove::ForEach(const SceneObject& element, Visit visit) {
    // Summed so that one stored number can reveal a change in the groups or in the tree.
    const uint64_t revision = CanvasGroup::Revision() + SceneObject::HierarchyRevision();
    if (!found || foundFor != &element || foundAtRevision != revision) {
        groups.clear();
        for (const SceneObject* object = &element; object != nullptr; object = object->Parent()) {
            for (const Component& component : object->Components()) {
                if (const auto* group = ComponentCast<const CanvasGroup>(&component)) {
                    // Disabled groups and those beyond an ignoring one are kept too, because these
                    // flags are tested on each visit and may change while the list stays.
                    groups.push_back(group);
                }
            }
        }
        foundFor = &element;
        foundAtRevision = revision;
        found = true;
    }
    for (const CanvasGroup* group : groups) {
        if (!group->Enabled()) {
            continue;
        }
        visit(*group);
        if (group->ignoreParentGroups) {
            return;
        }
    }
}

float CanvasGroupsAbove::Alpha(const SceneObject& element) {
    float result = 1.0f;
    // Groups of 0.5 and 0.8 give 0.4; without groups the result stays 1.
    ForEach(element, [&](const CanvasGroup& group) { result *= group.alpha; });
    return result;
}

bool CanvasGroupsAbove::Interactable(const SceneObject& element) {
    bool result = true;
    ForEach(element, [&](const CanvasGroup& group) { result = result && group.interactable; });
    return result;
}

bool CanvasGroupsAbove::BlocksRaycasts(const SceneObject& element) {
    bool result = true;
    ForEach(element, [&](const CanvasGroup& group) { result = result && group.blocksRaycasts; });
    return result;
}

} // namespace Engine
