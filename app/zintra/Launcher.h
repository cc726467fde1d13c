#pragma once

#include "app/zintra/LaunchOptions.h"
#include "app/zintra/TemporaryDataFolder.h"
#include "engine/Settings.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class Application;
class Scene;
} // namespace Engine

namespace Zintra::App {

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
    // The sounds of <assets>/sounds on the mixer, at the volume of the settings.
    void ConnectSound(Engine::Scene& scene);

    LaunchOptions options;
    // Set for a window capture that was given no data folder.
    std::optional<TemporaryDataFolder> captureDataFolder;
    std::filesystem::path assets;
    std::filesystem::path dataFolder;
    Engine::Settings settings;
};

} // namespace Zintra::App
