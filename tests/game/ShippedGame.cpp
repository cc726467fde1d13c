/*
 * Starts the complete game without a window and drives it as a player would, for tests that need
 * the real scenes, panels and sounds. Launch builds a new scene around a headless application and
 * must come before the other calls, which use the scene and the panel manager it leaves behind.
 * Time passes only through Frames, which Wait, Tap and Settle build on.
 */
#include "tests/game/ShippedGame.h"

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/audio/SoundFolder.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/GameComponentTypes.h"
#include "game/ZintraController.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "library/ui/UserInterfaceManager.h"
#include "platform/mixer/SoundModule.h"
#include "tests/common/TestAssets.h"
#include "tests/common/TestModules.h"
#include "tests/game/RaceTestScene.h"

#include <chrono>
#include <thread>

namespace TestSupport {

void ShippedGame::Launch(Engine::RuntimePlatform platform) {
    // Both pointers lead into the old scene, so they are cleared before it goes. The old scene is
    // destroyed before the new one is built on the same data folder.
    ui = nullptr;
    game = nullptr;
    scene.reset();
    Engine::ApplicationOptions options = launchOptions;
    options.dataDirectory = data.Path();
    options.platform = platform;
    auto application = std::make_unique<Engine::HeadlessApplication>(options);
    // The clipboard is moved out, so it serves one launch; a later launch gets none unless the
    // test sets it again.
    application->SetClipboard(std::move(launchClipboard));
    scene = std::make_unique<Engine::Scene>(std::move(application));
    // The component types are registered before the scene files that name them are loaded.
    Engine::DisplayComponentTypes::Register();
    Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
    Engine::AnimatorControllerLibrary::SetAssetFolder(AssetDirectory());
    Zintra::GameComponentTypes::Register(
        Engine::Settings::Load(AssetDirectory() / "settings.json", data.Path() / "no-settings.json"),
        AssetDirectory());
    scene->Input().SetScreenSize(screenWidth, screenHeight);
    // The game's own mixer, from its sound module.
    const std::vector<std::string> sounds = Engine::SoundFolder::Names(AssetDirectory() / "sounds");
    scene->Audio().Connect(
        sounds, Engine::Sdl::SoundModule::MakeOutput(ModuleFolder(), AssetDirectory() / "sounds", sounds));
    for (const char* file : {"scenes/quib.json", "scenes/game.json", "scenes/game-panels.json",
                             "scenes/customization-panels.json", "scenes/top-scores-panels.json",
                             "scenes/sounds.json", "scenes/friends-panels.json"}) {
        Engine::SceneFile::Load(*scene, AssetDirectory() / file);
    }
    game = &Zintra::ZintraController::Instance(*scene);
    ui = &Orvalis::UserInterface::PanelSystem::UserInterfaceManager::Instance(*scene);
    Frames(1);
}

void ShippedGame::Quit() {
    scene->SendApplicationPause(true);
}

void ShippedGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        scene->RunFrame(RaceTestScene::FRAME);
    }
}

void ShippedGame::Settle() {
    // The limit is in real time, because the answers awaited do not come by frame count.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scene->Dispatcher().HasPendingWork(RaceTestScene::FRAME)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the backend did not settle";
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ShippedGame::Wait(float seconds) {
    // The added frame makes up for the cut to a whole number: a quotient just under 60 becomes 59,
    // and one more makes 60.
    Frames(static_cast<int>(seconds / RaceTestScene::FRAME) + 1);
}

void ShippedGame::Tap(const std::string& button) {
    // Walks the stack from its back, so the topmost panel wins when several have a button of that
    // name.
    for (auto it = ui->InUsePanelStack().rbegin(); it != ui->InUsePanelStack().rend(); ++it) {
        if (Engine::SceneObject* found = (*it)->Owner().FindDescendant(button)) {
            found->GetComponent<Engine::Button>()->Click();
            Frames(2);
            // Leaves at once, since the click may have changed the stack being walked.
            return;
        }
    }
    FAIL() << "no panel in use shows " << button;
}

} // namespace TestSupport
