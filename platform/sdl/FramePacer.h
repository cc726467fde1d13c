#pragma once

#include <cstdint>
#include <functional>

namespace Engine::Sdl {

// Keeps a loop without vsync at a steady rate: each frame has a deadline one period after the last
// one's, and the loop waits only for what is left of it, so a frame whose work fits is shown on
// time. A frame that overran by more than a whole period does not make the next ones hurry to
// catch up: the deadlines start again from now.
class FramePacer {
public:
    // Ticks of a monotonic clock, and a way to wait a number of them.
    using Clock = std::function<uint64_t()>;
    using Sleep = std::function<void(uint64_t ticks)>;

    FramePacer(uint64_t ticksPerFrame, Clock clock, Sleep sleep);

    // Waits for the end of the current frame's period.
    void WaitForNextFrame();

    // The SDL performance counter, slept on with SDL_Delay and a short spin for the last millisecond.
    static FramePacer ForSdl(double framesPerSecond);

private:
    uint64_t ticksPerFrame;
    Clock clock;
    Sleep sleep;
    uint64_t deadline;
};

} // namespace Engine::Sdl
