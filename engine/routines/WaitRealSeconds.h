#pragma once

#include "engine/routines/Routine.h"

namespace Engine {

// `co_await WaitRealSeconds{s}`: continue once s seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().WaitForRealSeconds(seconds);
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
