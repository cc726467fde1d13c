/*
 * Turns parsed launch options into one run of the program: the data tool, a scripted headless game
 * or a windowed game. The constructor settles folders, settings, backend and scene list, and the
 * run methods only read what it left. Both game modes create a scene, connect its sound, arm the
 * loading that waits for the first frame, and hand the scene to the automation driver or the
 * desktop window. Component types and sound are set up before any scene file is read. Locals in
 * the run methods are declared so that whatever refers to the scene is destroyed before it.
 */
#include "app/zintra/Launcher.h"

#include "app/zintra/AssetDirectory.h"
#include "app/zintra/DemoController.h"
#include "app/zintra/PanelDemoController.h"
#include "app/zintra/WindowApplication.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/audio/SoundFolder.h"
#include "engine/rendering/TextMeasurer.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/time/ProcessClock.h"
#include "engine/time/StartupTrace.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/AvatarComponentTypes.h"
#include "game/GameComponentTypes.h"
#include "game/online/BackendChoice.h"
#include "game/probes/BackendProbe.h"
#include "game/probes/CustomizationProbe.h"
#include "game/probes/FriendsProbe.h"
#include "game/probes/GameStateProbe.h"
#include "game/probes/SoundProbe.h"
#include "game/probes/TopScoresProbe.h"
#include "library/online/PlayFabManager.h"
#include "library/persistence/DataFileTool.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "library/ui/UserInterfaceManager.h"
#include "library/ui/UserInterfaceProbes.h"
#include "platform/headless/AutomationDriver.h"
#include "platform/mixer/SoundModule.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneScreenshot.h"

#ifndef __EMSCRIPTEN__
#include "engine/app/SharedModule.h"
#include "engine/audio/WaitingAudioOutput.h"
#include "library/online/LateTransport.h"
#include "library/online/http/HttpTransportModule.h"
#endif

#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

namespace Zintra::App {

namespace {
// Looked up in the data folder; the shipped defaults have the same file name but lie in the asset
// folder.
constexpr const char* USER_SETTINGS_FILE = "settings.json";
// The Quib's own file comes first: the game scene refers to it; the screens' buttons call the
// controller of the game scene, so they come last.
constexpr std::array<const char*, 7> DEFAULT_SCENES = {"scenes/quib.json",
                                                       "scenes/game.json",
                                                       "scenes/game-panels.json",
                                                       "scenes/customization-panels.json",
                                                       "scenes/top-scores-panels.json",
                                                       "scenes/sounds.json",
                                                       "scenes/friends-panels.json"};
// Percent of the sounds' own loudness.
constexpr const char* SOUND_VOLUME_SETTING = "SoundVolume";
// `print panels` and `print messages` answer from the scene's UI manager and message display.
void RegisterUserInterfaceProbes(Platform::Headless::AutomationProbes& probes, Engine::Scene& scene) {
    using Orvalis::UserInterface::UserInterfaceProbes;
    // The manager is looked up on each call, so a script sees the scene as it is at that moment. A
    // scene without one still answers with the key "panels" and an empty array.
    probes.Register("panels", [&scene] {
        auto* manager =
            scene.FindObjectOfType<Orvalis::UserInterface::PanelSystem::UserInterfaceManager>(true);
        return nlohmann::ordered_json{
            {"panels", manager ? UserInterfaceProbes::Panels(*manager) : nlohmann::ordered_json::array()}};
    });
    probes.Register("messages", [&scene] {
        auto* display = scene.FindObjectOfType<Orvalis::UserInterface::DisplayMessageManager>(true);
        return nlohmann::ordered_json{{"messages", display ? UserInterfaceProbes::Messages(*display)
                                                           : nlohmann::ordered_json::array()}};
    });
}

// A capture only looks at the game: without a folder of its own it must not count as the player's
// launch or write their records.
std::optional<TemporaryDataFolder> CaptureDataFolder(const LaunchOptions& options) {
    // A folder named in the options wins even for a capture, so a capture can be taken of existing
    // saved data.
    if (options.windowCapture.empty() || options.application.dataDirectory) {
        return std::nullopt;
    }
    // Built in place, because the folder object can be neither copied nor moved.
    return std::make_optional<TemporaryDataFolder>();
}

} // namespace

// The initializers build on one another, so they rely on the order of the members in the class:
// options first, then the capture folder, the assets, the data folder and last the settings, which
// need both paths. Moving a member in the header changes that order.
Launcher::Launcher(LaunchOptions launchOptions)
    : options(std::move(launchOptions)), captureDataFolder(CaptureDataFolder(options)),
      assets(AssetDirectory()),
      dataFolder(captureDataFolder ? captureDataFolder->Path()
                                   : options.application.dataDirectory.value_or(
                                         Engine::Application::DefaultPersistentDataPath())),
      settings(Engine::Settings::Load(assets / "settings.json", dataFolder / USER_SETTINGS_FILE)) {
#ifndef __EMSCRIPTEN__
    moduleFolder = Engine::SharedModule::ProgramFolder();
#endif
    // Written back so that the application made later from these options saves in the same folder
    // the settings were read from.
    options.application.dataDirectory = dataFolder;
    // Saves go to this folder from the first frame on; a fresh install does not have it yet.
    std::error_code unusable;
    // The overload with an error code does not throw: a folder that cannot be made is reported
    // below and the launch goes on.
    std::filesystem::create_directories(dataFolder, unusable);
    if (unusable) {
        std::cerr << "zintra: cannot create the data folder " << dataFolder << ": " << unusable.message()
                  << "\n";
    }
    // Both overrides go in after the files are loaded, so they win over them, and before the
    // backend is chosen from the settings just below.
    if (options.backend) {
        settings.Set(Cloud::BackendChoice::BACKEND_KEY, *options.backend);
    }
    if (options.titleId) {
        settings.Set(Cloud::BackendChoice::TITLE_ID_KEY, *options.titleId);
    }
    // The transport maker keeps a pointer to this launcher, so the launcher has to stay in place
    // for as long as the backend may ask for a transport.
    Orvalis::Cloud::PlayfabIntegration::PlayFabManager::UseBackend(
        Cloud::BackendChoice::FromSettings(settings).Options(HttpTransportMaker()));
    // Naming even one scene replaces the whole default list; the defaults are not added to it.
    if (options.scenes.empty()) {
        for (const char* scene : DEFAULT_SCENES) {
            options.scenes.push_back(assets / scene);
        }
    }
    Engine::StartupTrace::Mark("launcher");
}

int Launcher::Run() {
    // Asked first, so the data tool runs even when headless was requested too, and no scene is
    // built for it.
    if (options.dataToolArgs) {
        return RunDataTool();
    }
    return options.headless ? RunHeadless() : RunDesktop();
}

int Launcher::RunHeadless() {
    // Screenshots draw with the window's code on a software canvas; no display is needed. Sounds
    // are mixed and heard by no one, so scripts see what sounded on any machine.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The last argument 0 leaves a value that is already in the environment, so a driver chosen
    // outside the program is kept. Both variables are set before the rendering services and the
    // sound output come to life.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Declared before the scene and the screenshot that draws with it, so it is destroyed after
    // them.
    Engine::Sdl::RenderingServices rendering(settings, assets);
    Engine::StartupTrace::Mark("rendering services");
    auto scene =
        BuildScene(std::make_unique<Engine::HeadlessApplication>(options.application), options.screen);
    Engine::StartupTrace::Mark("scene files loaded");
    // Never read, but it must have a name: an unnamed result would be destroyed at the end of this
    // statement, which stops its worker and waits for it. Declared after the scene, it also goes
    // before the scene.
    [[maybe_unused]] const auto sound = LoadModulesAfterFirstFrame(*scene);

    Engine::Sdl::SceneScreenshot screenshot(rendering);
    Platform::Headless::AutomationDriver driver(*scene, std::cout, std::cerr, options.framesPerSecond);
    RegisterUserInterfaceProbes(driver.Probes(), *scene);
    // The probes capture the local scene pointer by reference. That holds because the driver is
    // declared after the scene and runs only inside this method.
    driver.Probes().Register("state", [&scene] { return Zintra::GameStateProbe::Report(*scene); });
    driver.Probes().Register("customization",
                             [&scene] { return Zintra::CustomizationProbe::Report(*scene); });
    driver.Probes().Register("scores", [&scene] { return Zintra::TopScoresProbe::Report(*scene); });
    driver.Probes().Register("backend", [&scene] { return Zintra::BackendProbe::Report(*scene); });
    driver.Probes().Register("friends", [&scene] { return Zintra::FriendsProbe::Report(*scene); });
    driver.Probes().Register("sounds", [&scene] { return Zintra::SoundProbe::Report(*scene); });
    // The headless application only records the addresses the game opens.
    driver.Probes().Register("urls", [&scene] {
        // The cast is unchecked and rests on this method having built the scene with a
        // HeadlessApplication.
        const auto& application = static_cast<const Engine::HeadlessApplication&>(scene->App());
        return nlohmann::ordered_json{{"urls", application.OpenedURLs()}};
    });
    // The flag drawnOne lives inside the lambda, hence mutable. With the report on, the first
    // screenshot request draws the scene once more just for the timing, before the save; later
    // requests only save.
    driver.SetScreenshotWriter([this, &screenshot, drawnOne = false](
                                   Engine::Scene& shown, const std::filesystem::path& file) mutable {
        if (options.fpsReport && !drawnOne) {
            drawnOne = true;
            Engine::StartupTrace::Mark("first frame run");
            screenshot.Draw(shown);
            Engine::StartupTrace::Mark("first frame drawn");
            std::cout << "first frame drawn " << std::lround(Engine::ProcessClock::MillisecondsSinceStart())
                      << " ms after the start" << std::endl;
        }
        return screenshot.Save(shown, file);
    });
    if (options.script == "-") {
        return driver.Run(std::cin);
    }
    // The script is opened only now, after the scene is built, so a broken scene file is reported
    // before an unreadable script.
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "zintra: cannot read the script " << options.script << "\n";
        return Platform::Headless::AutomationDriver::Failed;
    }
    return driver.Run(script);
}

int Launcher::RunDesktop() {
    Engine::StartupTrace::Mark("desktop run");
    Engine::Sdl::RenderingServices rendering(settings, assets);
    Engine::StartupTrace::Mark("rendering services");
    Engine::Sdl::DesktopOptions window;
    window.width = options.window.width;
    window.height = options.window.height;
    window.fpsReport = options.fpsReport;
    if (!options.windowCapture.empty()) {
        // These two work as a pair: the frame is written to the file, and the window then quits
        // without waiting for the player.
        window.frameDumpFile = options.windowCapture;
        window.quitAfterFrameDump = true;
        // A capture makes a picture: its sounds go nowhere, and no sound server is woken for it
        // (one that is not running leaves its folder in the temporary folder).
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Only the empty scene is made here; its files are read further down while the window opens.
    auto scene = CreateScene(WindowApplication(options.application), options.window);
    // Started before the scene files are read, which does no harm: the worker first waits at the
    // gate for the first frame.
    [[maybe_unused]] const auto sound = LoadModulesAfterFirstFrame(*scene);
    // Opening the window and its renderer takes longer than loading the scene: both at once.
    std::optional<Engine::Sdl::DesktopWindow> desktop;
    Engine::StartupTrace::Mark("scene created");
    // The window is made by the callback on this thread, and only the file loading moves to
    // another. The callback touches nothing of the scene, which belongs to the loader meanwhile.
    // The optional is filled once this call returns normally, so it can be dereferenced below.
    LoadSceneFilesDuring(*scene, [&desktop, &window] { desktop.emplace(window); });
    Engine::StartupTrace::Mark("window and scene files");
    return desktop->Run(*scene, rendering);
}

int Launcher::RunDataTool() {
    Orvalis::Persistence::DataFileTool tool(Orvalis::Persistence::PreferencesKeys::FromSettings(settings));
    return tool.Run(*options.dataToolArgs, std::cin, std::cout, std::cerr);
}

// The way of the headless run, which has no window to open and so loads the files one after the
// other on the calling thread.
std::unique_ptr<Engine::Scene> Launcher::BuildScene(std::unique_ptr<Engine::Application> application,
                                                    ScreenSize screen) {
    auto scene = CreateScene(std::move(application), screen);
    LoadSceneFiles(*scene);
    return scene;
}

std::unique_ptr<Engine::Scene> Launcher::CreateScene(std::unique_ptr<Engine::Application> application,
                                                     ScreenSize screen) {
    // The types are registered before any file is loaded, since scene files refer to components by
    // their registered names.
    Engine::DisplayComponentTypes::Register();
    Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
    Zintra::AvatarComponentTypes::Register();
    Engine::AnimatorControllerLibrary::SetAssetFolder(assets);
    DemoController::RegisterType();
    PanelDemoController::RegisterType();
    Zintra::GameComponentTypes::Register(settings, assets);
    auto scene = std::make_unique<Engine::Scene>(std::move(application));
    scene->Input().SetScreenSize(screen.width, screen.height);
    Engine::StartupTrace::Mark("component types");
    ConnectSound(*scene);
    Engine::StartupTrace::Mark("sound connected");
    // Seeded while no scene file is loaded yet, so random numbers drawn during loading already
    // follow the seed. Without a seed the generator is left as the scene made it.
    if (options.seed) {
        scene->Random().Seed(*options.seed);
    }
    return scene;
}

void Launcher::LoadSceneFiles(Engine::Scene& scene) {
    for (const std::filesystem::path& file : options.scenes) {
        Engine::SceneFile::Load(scene, file);
    }
}

void Launcher::LoadSceneFilesDuring(Engine::Scene& scene, const std::function<void()>& work) {
#ifdef __EMSCRIPTEN__
    LoadSceneFiles(scene);
    work();
#else
    // An exception that leaves a thread's function ends the program, so the loader stores it here
    // for the calling thread.
    std::exception_ptr loadFailure;
    std::thread loader([this, &scene, &loadFailure] {
        try {
            LoadSceneFiles(scene);
            Engine::StartupTrace::Mark("scene files loaded");
        } catch (...) {
            loadFailure = std::current_exception();
        }
    });
    try {
        work();
    } catch (...) {
        // The loader uses this frame's variables, and destroying a thread that was not joined ends
        // the program, so it is joined before the exception goes on. If both sides fail, the
        // caller gets the one from work and the loading failure is dropped.
        loader.join();
        throw;
    }
    // Only after the join may loadFailure be read, as the loader may write it until then.
    loader.join();
    if (loadFailure) {
        std::rethrow_exception(loadFailure);
    }
#endif
}

void Launcher::ConnectSound(Engine::Scene& scene) {
    // Kept in a member because the late mixer is made from the same list that the scene's audio is
    // connected with here.
    soundNames = Engine::SoundFolder::Names(assets / "sounds");
#ifdef __EMSCRIPTEN__
    scene.Audio().Connect(soundNames,
                          Engine::Sdl::SoundModule::MakeOutput({}, assets / "sounds", soundNames));
#else
    auto waiting = std::make_unique<Engine::WaitingAudioOutput>();
    // The plain pointer is taken before ownership moves to the scene's audio; afterwards the local
    // pointer is empty.
    waitingSound = waiting.get();
    scene.Audio().Connect(soundNames, std::move(waiting));
#endif
    // The setting is a whole percentage: 80 becomes 0.8. The cast comes before the division, so
    // the fraction is kept.
    scene.Audio().SetVolume(static_cast<float>(settings.GetInt(SOUND_VOLUME_SETTING)) / 100.0f);
}

#ifdef __EMSCRIPTEN__
// The page loads no network module, so the backend choice gets an empty maker.
Cloud::BackendChoice::HttpTransportMaker Launcher::HttpTransportMaker() {
    return {};
}

std::optional<LateSound> Launcher::LoadModulesAfterFirstFrame(Engine::Scene&) {
    return std::nullopt;
}
#else
Cloud::BackendChoice::HttpTransportMaker Launcher::HttpTransportMaker() {
    using namespace Orvalis::Cloud::PlayfabIntegration;
    // Runs in two stages: the backend asks for a transport at once and gets a LateTransport, whose
    // inner function waits for the first frame and then loads the module. The address is copied
    // into that inner function because it runs after this call has returned.
    return [this](const std::string& address) {
        return std::make_unique<LateTransport>(
            [this, address](std::stop_token stop) -> std::unique_ptr<BackendTransport> {
                // False means the wait was stopped before the gate opened, and the null result
                // says that there is no transport.
                if (!firstFrame.Wait(stop)) {
                    return nullptr;
                }
                return HttpTransportModule::MakeTransport(moduleFolder, address);
            });
    };
}

// Needs ConnectSound to have run on this scene, since it dereferences waitingSound. The worker
// gets copies of the folders and names, but references to the scene, the waiting output and the
// gate, so all three must outlive the returned object.
std::optional<LateSound> Launcher::LoadModulesAfterFirstFrame(Engine::Scene& scene) {
    firstFrame.OpenAfterFirstFrame(scene);
    return std::make_optional<LateSound>(scene, *waitingSound, firstFrame, moduleFolder, assets / "sounds",
                                         soundNames);
}
#endif

} // namespace Zintra::App
