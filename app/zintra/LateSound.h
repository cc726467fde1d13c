#pragma once

#include "app/zintra/FirstFrameGate.h"

#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
class Scene;
class WaitingAudioOutput;
} // namespace Engine

namespace Zintra::App {

// Makes the game's mixer from the sound module on a worker thread once the first frame is drawn, and
// hands it to the scene's waiting output on the frame's thread. Destroyed before the scene: it waits
// for the worker.
class LateSound {
public:
    LateSound(Engine::Scene& scene, Engine::WaitingAudioOutput& waiting, FirstFrameGate& gate,
              std::filesystem::path moduleFolder, std::filesystem::path soundFolder,
              std::vector<std::string> names);

private:
    std::jthread worker;
};

} // namespace Zintra::App
