/*
 * Passes callbacks between threads through two vectors: Post fills pending under the mutex, and
 * RunPending swaps it with running and calls the work after releasing the mutex. The list of
 * sources has no lock of its own.
 */
#include "engine/app/MainThreadDispatcher.h"

#include <algorithm>

namespace Engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadDispatcher::RunPending() {
    {
        std::lock_guard lock(mutex);
        if (pending.empty()) {
            return;
        }
        // running was emptied by the previous call, so the swap leaves pending empty. A callback
        // must not call RunPending itself, since a nested swap would change running under the
        // loop.
        running.swap(pending);
    }
    // Cleared even when a callback throws, so nothing runs twice.
    struct ClearOnExit {
        std::vector<std::function<void()>>& work;
        ~ClearOnExit() { work.clear(); }
    } clear{running};
    // Work runs in the order posted; if one callback throws, those after it are dropped.
    for (auto& work : running) {
        work();
    }
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

void MainThreadDispatcher::AddPendingWork(const PendingWork& source) {
    sources.push_back(&source);
}

void MainThreadDispatcher::RemovePendingWork(const PendingWork& source) {
    std::erase(sources, &source);
}

bool MainThreadDispatcher::HasPendingWork(double withinSeconds) const {
    return PendingCount() > 0 ||
           std::any_of(sources.begin(), sources.end(), [withinSeconds](const PendingWork* source) {
               return source->HasPendingWork(withinSeconds);
           });
}

} // namespace Engine
