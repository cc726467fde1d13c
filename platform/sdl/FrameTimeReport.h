#pragma once

#include <cstdint>
#include <iosfwd>

namespace Engine::Sdl {

// The window's measured frame times, for a player to see: once a second a line with the frames
// shown in it, the time from one shown frame to the next (average and worst) and the time the
// frame's own work took (simulation and drawing, before any waiting); a line of totals at the end.
// Times are in ticks of the clock given; nothing is allocated per frame.
class FrameTimeReport {
public:
    FrameTimeReport(std::ostream& out, uint64_t ticksPerSecond);

    // A frame shown at `shown`, whose work took `work` ticks.
    void Frame(uint64_t shown, uint64_t work);
    void Finish();

private:
    struct Span {
        uint64_t frames = 0;
        uint64_t intervalSum = 0;
        uint64_t intervalMax = 0;
        uint64_t workSum = 0;
        uint64_t workMax = 0;
        uint64_t start = 0;
        void Add(uint64_t interval, uint64_t work);
    };
    void Print(const char* label, const Span& span, uint64_t end) const;

    std::ostream& out;
    double ticksPerMillisecond;
    uint64_t ticksPerSecond;
    bool started = false;
    uint64_t lastShown = 0;
    Span second;
    Span total;
};

} // namespace Engine::Sdl
