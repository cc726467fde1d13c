#pragma once

namespace Engine {

// Something that will hand work to the frame loop later: open network calls, or timers that will
// send more. Scripted runs ask it before going on, since its answers arrive in real time while the
// frames run on simulated time.
class PendingWork {
public:
    virtual ~PendingWork() = default;
    // Whether work is open now or falls due within that many seconds of real time.
    [[nodiscard]] virtual bool HasPendingWork(double withinSeconds) const = 0;
};

} // namespace Engine
