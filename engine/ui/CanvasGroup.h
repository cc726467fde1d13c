#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class SceneObject;

// Fades and locks a whole subtree of UI: every element below multiplies its
// alpha by the group's and is interactable (or stops touches) only when every
// group above it allows it, up to a group that ignores its parents' groups.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() { ++revision; }
    ~CanvasGroup() override { ++revision; }

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    // The effect of all groups on an element, its own object's included.
    [[nodiscard]] static float EffectiveAlpha(const SceneObject& element);
    [[nodiscard]] static bool IsInteractable(const SceneObject& element);
    [[nodiscard]] static bool BlocksRaycasts(const SceneObject& element);

    // Changes whenever a group is made or destroyed, so what CanvasGroupsAbove found is known stale.
    [[nodiscard]] static uint64_t Revision() { return revision; }

private:
    static inline uint64_t revision = 0;
};

} // namespace Engine
