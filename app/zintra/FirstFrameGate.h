#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace Engine {
class Scene;
}

namespace Zintra::App {

// Opens once the game's first frame is drawn: what that frame does not need (the sound and network
// modules) waits for it on worker threads instead of delaying it.
class FirstFrameGate {
public:
    // Opens the gate at the start of the scene's second frame, after the first was drawn and shown.
    void OpenAfterFirstFrame(Engine::Scene& scene);
    void Open();
    // Blocks until the gate is open (true) or stop is requested (false).
    bool Wait(std::stop_token stop);

private:
    std::mutex mutex;
    std::condition_variable_any opened;
    bool open = false;
};

} // namespace Zintra::App
