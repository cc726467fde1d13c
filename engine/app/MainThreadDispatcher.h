#pragma once

#include "engine/app/PendingWork.h"

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Lets other threads (network replies) hand work to the frame loop. Post is safe from any thread;
// RunPending runs, on the main thread between frames, what was posted before it began. Work posted
// while it runs waits for the next call, so a callback that posts again cannot stall a frame.
class MainThreadDispatcher {
public:
    void Post(std::function<void()> work);
    void RunPending();
    size_t PendingCount() const;

    // Sources of work still to come; main thread only. A source removes itself before it goes.
    void AddPendingWork(const PendingWork& source);
    void RemovePendingWork(const PendingWork& source);
    // Whether work is posted already, or a source has some open or due within withinSeconds.
    [[nodiscard]] bool HasPendingWork(double withinSeconds) const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    // Swapped with pending so both keep their capacity and a steady frame allocates nothing.
    std::vector<std::function<void()>> running;
    std::vector<const PendingWork*> sources;
};

} // namespace Engine
