#include "app/zintra/FirstFrameGate.h"

#include "engine/scene/Scene.h"

namespace Zintra::App {

void FirstFrameGate::OpenAfterFirstFrame(Engine::Scene& scene) {
    // Work posted runs at the start of the next frame, and work it posts at the one after.
    Engine::MainThreadDispatcher& dispatcher = scene.Dispatcher();
    dispatcher.Post([this, &dispatcher] { dispatcher.Post([this] { Open(); }); });
}

void FirstFrameGate::Open() {
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
}

bool FirstFrameGate::Wait(std::stop_token stop) {
    std::unique_lock lock(mutex);
    return opened.wait(lock, stop, [this] { return open; });
}

} // namespace Zintra::App
