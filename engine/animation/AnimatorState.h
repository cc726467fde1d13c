#pragma once

#include <string>

namespace Engine {

// One state of a controller: a clip, how fast it plays and whether it loops or holds its last pose.
// With a speed parameter the state's speed is also multiplied by that float parameter times
// speedParameterScale, capped at speedParameterMax: a run cycle can follow the running speed.
struct AnimatorState {
    static constexpr int NO_PARAMETER = -1;

    std::string name;
    int clip = 0;
    float speed = 1.0f;
    bool loop = true;
    int speedParameter = NO_PARAMETER;
    float speedParameterScale = 1.0f;
    float speedParameterMax = 0.0f; // 0: no cap
};

} // namespace Engine
