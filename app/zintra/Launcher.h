#pragma once

#include "app/zintra/LaunchOptions.h"
#include "app/zintra/TemporaryDataFolder.h"
#include "engine/Settings.h"
#include "game/online/BackendChoice.h"

#ifndef __EMSCRIPTEN__
#include "app/zintra/FirstFrameGate.h"
#include "app/zintra/LateSound.h"
#endif

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Application;
class Scene;
class WaitingAudioOutput;
} // namespace Engine

namespace Zintra::App {

#ifdef __EMSCRIPTEN__
// The page has its mixer built in: nothing is loaded later.
class LateSound {};
#endif

// The composition root: reads the settings, registers the component types, builds the scene with
// the application of the chosen mode and hands it to the window, the automation driver or the data tool.
class Launcher {
public:
    explicit Launcher(LaunchOptions options);

    // The process's exit code.
    int Run();

private:
    int RunDataTool();
    int RunHeadless();
    int RunDesktop();
    std::unique_ptr<Engine::Scene> BuildScene(std::unique_ptr<Engine::Application> application,
                                              ScreenSize screen);
    // The scene with its sound, before any scene file is loaded.
    std::unique_ptr<Engine::Scene> CreateScene(std::unique_ptr<Engine::Application> application,
                                               ScreenSize screen);
    void LoadSceneFiles(Engine::Scene& scene);
    // Loads the scene files while work runs on this thread (one after the other where there are no
    // threads); throws what either threw.
    void LoadSceneFilesDuring(Engine::Scene& scene, const std::function<void()>& work);
    // The sounds of <assets>/sounds at the volume of the settings; on the desktop they wait for the
    // mixer, which comes from the sound module after the first frame.
    void ConnectSound(Engine::Scene& scene);
    // Opens the gate the modules wait for once the first frame is drawn, and starts the sound's
    // loading; the result is kept while the scene runs and destroyed before it.
    std::optional<LateSound> LoadModulesAfterFirstFrame(Engine::Scene& scene);
    // On the desktop a server over HTTP is reached through the network module, loaded after the
    // first frame; calls made before wait for it.
    Cloud::BackendChoice::HttpTransportMaker HttpTransportMaker();

    LaunchOptions options;
    // Set for a window capture that was given no data folder.
    std::optional<TemporaryDataFolder> captureDataFolder;
    std::filesystem::path assets;
    std::filesystem::path dataFolder;
    Engine::Settings settings;
    std::vector<std::string> soundNames;
#ifndef __EMSCRIPTEN__
    // The program's own folder, where its modules lie.
    std::filesystem::path moduleFolder;
    FirstFrameGate firstFrame;
    // Owned by the scene's audio.
    Engine::WaitingAudioOutput* waitingSound = nullptr;
#endif
};

} // namespace Zintra::App
