#include "engine/app/MainThreadDispatcher.h"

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
        running.swap(pending);
    }
    // Cleared even when a callback throws, so nothing runs twice.
    struct ClearOnExit {
        std::vector<std::function<void()>>& work;
        ~ClearOnExit() { work.clear(); }
    } clear{running};
    for (auto& work : running) {
        work();
    }
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

} // namespace Engine
