#pragma once

#include "engine/animation/AnimationTrack.h"

#include <string>
#include <vector>

namespace Engine {

// Keyframes on the animated object's children over `length` seconds at playback speed 1.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    std::vector<AnimationTrack> tracks;
};

} // namespace Engine
