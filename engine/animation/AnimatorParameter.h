#pragma once

#include <string>

namespace Engine {

enum class AnimatorParameterType { Float, Bool };

// A named input of an animation controller; bools are kept as 0 or 1.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
};

} // namespace Engine
