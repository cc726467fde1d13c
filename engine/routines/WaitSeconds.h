#pragma once

#include "engine/routines/Routine.h"

namespace Engine {

// `co_await WaitSeconds{s}`: continue once s seconds of game time have passed. Game time follows the
// time scale, so at scale 0 this never ends until the scale changes.
struct WaitSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().WaitForScaledSeconds(seconds);
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
