#pragma once

#include "engine/routines/Routine.h"

namespace Engine {

// `co_await NextFrame{}`: continue in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept { routine.promise().WaitForNextFrame(); }
    void await_resume() const noexcept {}
};

} // namespace Engine
