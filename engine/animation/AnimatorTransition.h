#pragma once

#include <optional>
#include <vector>

namespace Engine {

enum class AnimatorConditionMode { IsTrue, IsFalse, Greater, Less };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0.0f;
};

// A switch to another state once every condition holds (and, with an exit time, once the state
// has played that many of its lengths). A transition from any state never re-enters its target.
// Checked once a frame, at most one taken.
struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;

    int from = ANY_STATE;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    // Seconds over which the new state's pose blends in from the old one (0: at once).
    float duration = 0.0f;
};

} // namespace Engine
