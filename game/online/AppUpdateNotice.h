#pragma once

#include <string>

namespace Engine {
class Application;
}

namespace Zintra::Cloud {

// What the game-update notice's buttons do: the update button opens the game's store page and,
// when the update is required, quits after it; the cancel button of a required update quits.
// Whether the update is required is set when the notice is shown.
class AppUpdateNotice {
public:
    AppUpdateNotice(Engine::Application& app, std::string storePageUrl);

    void OnUpdateSelected();
    void OnCloseSelected();

    [[nodiscard]] bool CloseAppOnUpdateEvent() const { return closeAppOnUpdateEvent; }
    void SetCloseAppOnUpdateEvent(bool value) { closeAppOnUpdateEvent = value; }

private:
    Engine::Application& app;
    std::string storePageUrl;
    bool closeAppOnUpdateEvent = false;
};

} // namespace Zintra::Cloud
