#pragma once

#include "engine/app/ApplicationOptions.h"
#include "engine/app/Clipboard.h"
#include "engine/app/RuntimePlatform.h"
#include "engine/scene/Scene.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvalis::UserInterface::PanelSystem {
class UserInterfaceManager;
}
namespace Zintra {
class ZintraController;
}

namespace TestSupport {

// The shipped game with every scene file the program loads and its sounds on the mixer, at 1080x1920
// unless told otherwise, on one data folder that outlives relaunches.
class ShippedGame : public testing::Test {
protected:
    // A fresh run of the game on the same data folder. The run before it is torn down without its
    // pause hook, as when the process is killed; call Quit() first for a clean close.
    void Launch(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Desktop);
    // The pause hook, as the window's close runs it (the game saves).
    void Quit();

    void Frames(int count);
    void Wait(float seconds);
    // A tap on the button of that name in the topmost panel in use that has one.
    void Tap(const std::string& button);

    // Settle: frames until the backend has nothing in flight, waiting in real time for its answers.
    void Settle();

    LogCapture log;
    TempDirectory data;
    // What every launch runs with; its data folder and platform are the launch's own.
    Engine::ApplicationOptions launchOptions;
    // The screen every launch plays on, in pixels.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Given to the next launch's application as its clipboard (headless runs have none).
    std::unique_ptr<Engine::Clipboard> launchClipboard;
    std::unique_ptr<Engine::Scene> scene;
    Zintra::ZintraController* game = nullptr;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager* ui = nullptr;
};

} // namespace TestSupport
