#pragma once

#include "engine/scene/Component.h"
#include "library/ui/PanelButtonClickEventArgs.h"

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra::App {

// Wires the panel library's template scene into something a script can play: the main panel's
// play button shows a message box and two transient messages, options opens the options panel
// (whose back button, or the back key, returns), close closes the main panel.
class PanelDemoController : public Engine::Component {
public:
    static constexpr float MESSAGE_SECONDS = 3.0f;

    static void RegisterType();

protected:
    void Start() override;

private:
    void OnPlay(void* sender, const Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr& args);

    Orvalis::UserInterface::PanelSystem::UserInterfaceManager* ui = nullptr;
};

} // namespace Zintra::App
