/*
 * Advances the frame clocks, clamping negative deltas and scales to 0 so that neither sum runs
 * backwards.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::SetTimeScale(float scale) {
    timeScale = std::max(scale, 0.0f);
}

void Time::Advance(float unscaledDeltaSeconds) {
    unscaledDeltaTime = std::max(unscaledDeltaSeconds, 0.0f);
    // A 0.02 s frame at scale 0.5 adds 0.01 to game time and 0.02 to real time.
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    realtime += unscaledDeltaTime;
    ++frameCount;
}

} // namespace Engine
