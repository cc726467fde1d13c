/*
 * Runs coroutines that wait on frames or on the clock. Start gives the root its clock and runs it
 * to its first wait; Step then polls once per call. Awaiting another routine links parent and
 * child promises, and only the innermost one is polled. When a child ends, its parent continues at
 * once, and an error travels up the same chain to the caller of Start or Step.
 */
#include "engine/routines/Routine.h"

#include "engine/time/Time.h"

#include <cassert>
#include <utility>

namespace Engine {

namespace {
// Frame deltas are floats summed in double; a wait may end this much early rather than a frame late.
constexpr double WAIT_TOLERANCE_SECONDS = 1e-4;
} // namespace

Routine::Routine(Routine&& other) noexcept
    : handle(std::exchange(other.handle, {})), keptAlive(std::move(other.keptAlive)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame goes first, while whatever keptAlive holds for it still exists.
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
        keptAlive = std::move(other.keptAlive);
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

// The body may start another routine of the same component, which can move the list holding this
// Routine object; after resuming, only the local copy of the handle is used.
void Routine::Start(const Time& clock) {
    assert(handle && !handle.promise().clock && "a routine is started once");
    Handle root = handle;
    root.promise().clock = &clock;
    root.resume();
    RethrowIfFailed(root);
}

bool Routine::Step() {
    if (!IsRunning()) {
        return false;
    }
    const Handle root = handle;
    Handle innermost = root;
    // Outer routines are all waiting for their child, so only the end of the chain has a wait to
    // test.
    while (innermost.promise().child) {
        innermost = innermost.promise().child;
    }
    if (innermost.promise().IsReady()) {
        innermost.resume();
        // The root is checked, not the innermost routine, because a child's end can run its
        // parents to completion within this same resume.
        RethrowIfFailed(root);
    }
    return !root.done();
}

void Routine::RethrowIfFailed(Handle handle) {
    if (handle.done() && handle.promise().error) {
        std::rethrow_exception(handle.promise().error);
    }
}

// The handle is copied, not given up: the awaited Routine still destroys the frame and must
// outlive the wait.
Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter(handle);
}

void Routine::promise_type::WaitForNextFrame() {
    Suspend(Wait::NextFrame, 0.0);
}

void Routine::promise_type::WaitForScaledSeconds(float seconds) {
    Suspend(Wait::ScaledTime, clock->ScaledTimeAsDouble() + seconds);
}

void Routine::promise_type::WaitForRealSeconds(float seconds) {
    Suspend(Wait::RealTime, clock->RealtimeAsDouble() + seconds);
}

void Routine::promise_type::Suspend(Wait kind, double untilSeconds) {
    assert(clock && "a routine waits only after Start");
    wait = kind;
    until = untilSeconds;
    suspendedFrame = clock->FrameCount();
}

bool Routine::promise_type::IsReady() const {
    // Even a wait of zero seconds lasts until a later frame, so a loop of such waits cannot spin
    // within one frame.
    if (clock->FrameCount() <= suspendedFrame) {
        return false;
    }
    switch (wait) {
    case Wait::NextFrame:
        return true;
    case Wait::ScaledTime:
        return clock->ScaledTimeAsDouble() >= until - WAIT_TOLERANCE_SECONDS;
    case Wait::RealTime:
        return clock->RealtimeAsDouble() >= until - WAIT_TOLERANCE_SECONDS;
    // A waiting parent is resumed by its child's final suspend, not by polling.
    case Wait::Child:
        break;
    }
    return false;
}

Coroutines::Continuation Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    const Handle parent = finished.promise().parent;
    // A root has no one to continue, so the no-op coroutine returns control to Start or Step.
    if (!parent) {
        return Coroutines::ContinueWith(Coroutines::noop_coroutine());
    }
    // Must be cleared before the parent runs, or the next Step would descend into the finished
    // child.
    parent.promise().child = {};
    return Coroutines::ContinueWith(parent);
}

Coroutines::Continuation Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& parentPromise = parent.promise();
    promise_type& childPromise = child.promise();
    // The child needs the clock before its first wait, and it starts running immediately, in the
    // same frame.
    childPromise.clock = parentPromise.clock;
    childPromise.parent = parent;
    parentPromise.child = child;
    parentPromise.wait = promise_type::Wait::Child;
    return Coroutines::ContinueWith(child);
}

// Throws the child's error inside the parent's body, which may catch it at the co_await.
void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

} // namespace Engine
