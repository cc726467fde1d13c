#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class CanvasGroup;
class SceneObject;

// The canvas groups that reach one element (its own object's first, then upwards, up to one that
// ignores its parents' groups), found once and kept until a group is made or destroyed or an
// object moves in the tree. The groups' fields are read as they are now, so a group made
// non-interactable or faded shows at once; asking costs a few reads instead of a walk up the tree
// testing every component of every object, which buttons and graphics do every frame.
class CanvasGroupsAbove {
public:
    [[nodiscard]] float Alpha(const SceneObject& element);
    [[nodiscard]] bool Interactable(const SceneObject& element);
    [[nodiscard]] bool BlocksRaycasts(const SceneObject& element);

private:
    // Visits the enabled groups, up to one that ignores its parents'.
    template <typename Visit> void ForEach(const SceneObject& element, Visit visit);

    std::vector<const CanvasGroup*> groups;
    const SceneObject* foundFor = nullptr;
    uint64_t foundAtRevision = 0;
    bool found = false;
};

} // namespace Engine
