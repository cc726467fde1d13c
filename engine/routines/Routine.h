#pragma once

#include "engine/routines/CoroutineSupport.h"
#include "engine/routines/RoutineFramePool.h"

#include <exception>
#include <memory>

namespace Engine {

class Time;

// A frame routine: a coroutine that runs a little each frame. A routine is written as a member
// function or a lambda returning Routine (a capturing lambda only when handed to
// Component::StartRoutine itself, which keeps it alive; a called temporary lambda dies at once), and waits
// with `co_await NextFrame{}`, `co_await WaitSeconds{s}`, `co_await WaitRealSeconds{s}`, or `co_await
// OtherRoutine()` (runs it to its end first).
//
// The handle is move-only and owns the coroutine frame: destroying the Routine destroys the frame and
// everything in it, wherever it is suspended. Component::StartRoutine takes ownership; the scene
// resumes routines once per frame, after the Update hooks. A routine never resumes in the frame in
// which it suspended, so `co_await WaitSeconds{0}` still waits for the next frame.
class [[nodiscard]] Routine {
public:
    class promise_type;
    using Handle = Coroutines::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True while the routine has a body that has not run to its end.
    bool IsRunning() const { return handle && !handle.done(); }

    // Keeps the object the body runs in (a lambda and its captures) until the frame is gone.
    void KeepAlive(std::shared_ptr<void> holder) { keptAlive = std::move(holder); }

    // Runs the body up to its first wait, timing its waits by clock. An exception from the body
    // is rethrown here or from Step, after which the routine is finished.
    void Start(const Time& clock);
    // Resumes the innermost routine if what it waits for has happened; returns IsRunning().
    bool Step();

    class ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

private:
    explicit Routine(Handle handle) : handle(handle) {}
    static void RethrowIfFailed(Handle handle);

    Handle handle;
    // Declared after the handle: the frame is destroyed first, then what it runs in.
    std::shared_ptr<void> keptAlive;
};

class Routine::promise_type {
public:
    // User-declared on purpose: an aggregate promise would be initialised from the coroutine's
    // own arguments by C++20 parenthesised aggregate initialisation.
    promise_type() noexcept {}

    // Frames come from the thread's RoutineFramePool: a routine started mid-race allocates nothing.
    static void* operator new(std::size_t size) { return RoutineFramePool::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        RoutineFramePool::ReleaseFrame(frame, size);
    }

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    Coroutines::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Used by the awaitables at the moment the routine suspends.
    void WaitForNextFrame();
    void WaitForScaledSeconds(float seconds);
    void WaitForRealSeconds(float seconds);

private:
    friend class Routine;

    enum class Wait { NextFrame, ScaledTime, RealTime, Child };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        Coroutines::Continuation await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    void Suspend(Wait kind, double until);
    bool IsReady() const;

    const Time* clock = nullptr;
    Wait wait = Wait::NextFrame;
    double until = 0.0;
    int suspendedFrame = 0;
    Handle child;
    Handle parent;
    std::exception_ptr error;
};

class Routine::ChildAwaiter {
public:
    explicit ChildAwaiter(Handle child) : child(child) {}
    bool await_ready() const noexcept { return !child || child.done(); }
    // Hands control straight to the child; the parent continues when the child ends.
    Coroutines::Continuation await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    Handle child;
};

} // namespace Engine
