/*
 * Adds every frame interval and work time to two spans at once: a short one that restarts after
 * each printed line and one for the whole run. Frame feeds both and prints the short one when a
 * second's ticks have passed; Finish prints the long one, ending at the last shown frame. Ticks
 * become milliseconds only when a line is printed.
 */
#include "platform/sdl/FrameTimeReport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace Engine::Sdl {

FrameTimeReport::FrameTimeReport(std::ostream& out, uint64_t ticksPerSecond)
    : out(out), ticksPerMillisecond(static_cast<double>(ticksPerSecond) / 1000.0),
      ticksPerSecond(ticksPerSecond) {}

void FrameTimeReport::Span::Add(uint64_t interval, uint64_t frameWork) {
    ++frames;
    intervalSum += interval;
    intervalMax = std::max(intervalMax, interval);
    workSum += frameWork;
    workMax = std::max(workMax, frameWork);
}

void FrameTimeReport::Frame(uint64_t shown, uint64_t work) {
    if (!started) {
        // The first frame only starts the clock: there is no interval before it.
        started = true;
        lastShown = shown;
        second = {};
        second.start = shown;
        total = second;
        return;
    }
    const uint64_t interval = shown - lastShown;
    lastShown = shown;
    second.Add(interval, work);
    total.Add(interval, work);
    // Checked only when a frame arrives, so a span ends on a frame and may exceed a second: at
    // 1000 ticks per second and a frame every 16 ticks, the 63rd interval ends it at 1008 ticks,
    // printed as 62.5 fps.
    if (shown - second.start >= ticksPerSecond) {
        Print("fps", second, shown);
        second = {};
        second.start = shown;
    }
}

void FrameTimeReport::Finish() {
    // Print divides by the frame count, so a run with no interval, that is with fewer than two
    // frames, prints nothing.
    if (total.frames > 0) {
        Print("fps over the whole run", total, lastShown);
    }
}

void FrameTimeReport::Print(const char* label, const Span& span, uint64_t end) const {
    const double frames = static_cast<double>(span.frames);
    const double seconds = static_cast<double>(end - span.start) / static_cast<double>(ticksPerSecond);
    const auto ms = [this](double ticks) { return ticks / ticksPerMillisecond; };
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s %.1f: frame %.2f ms average, %.2f ms worst; work %.2f ms average, %.2f ms worst\n",
                  label, seconds > 0.0 ? frames / seconds : 0.0,
                  ms(static_cast<double>(span.intervalSum) / frames),
                  ms(static_cast<double>(span.intervalMax)), ms(static_cast<double>(span.workSum) / frames),
                  ms(static_cast<double>(span.workMax)));
    out << line << std::flush;
}

} // namespace Engine::Sdl
