/*
 * Holds a loop to a fixed period by sleeping until a deadline that moves on with each call. The
 * clock and the sleep are passed in; ForSdl supplies SDL's.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace Engine::Sdl {

// The deadline reads the member clock, as the parameter has been moved from; this relies on clock
// being declared before deadline.
FramePacer::FramePacer(uint64_t ticksPerFrame, Clock clock, Sleep sleep)
    : ticksPerFrame(ticksPerFrame), clock(std::move(clock)), sleep(std::move(sleep)),
      deadline(this->clock() + ticksPerFrame) {}

void FramePacer::WaitForNextFrame() {
    const uint64_t now = clock();
    if (now < deadline) {
        sleep(deadline - now);
        deadline += ticksPerFrame;
        return;
    }
    // With a period of 16 and a deadline of 100, arriving at 110 gives 116, which keeps the
    // rhythm, while arriving at 120 gives 136.
    deadline = now - deadline > ticksPerFrame ? now + ticksPerFrame : deadline + ticksPerFrame;
}

FramePacer FramePacer::ForSdl(double framesPerSecond) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto ticks = static_cast<uint64_t>(std::llround(static_cast<double>(frequency) / framesPerSecond));
    return FramePacer(
        ticks, [] { return SDL_GetPerformanceCounter(); },
        [frequency](uint64_t wait) {
            const uint64_t until = SDL_GetPerformanceCounter() + wait;
            // The system's sleep may overshoot by about a millisecond; the rest is spun.
            const uint64_t milliseconds = wait * 1000 / frequency;
            if (milliseconds > 1) {
                SDL_Delay(static_cast<Uint32>(milliseconds - 1));
            }
            while (SDL_GetPerformanceCounter() < until) {
            }
        });
}

} // namespace Engine::Sdl
