/*
 * Plays a small demo on the panel library. Start finds the panels, wires their buttons and only
 * then shows the main panel, so no button can be pressed half connected. After that, control
 * arrives through the click handlers; OnPlay uses the manager that Start stored.
 */
#include "app/zintra/PanelDemoController.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/ComponentRegistry.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"

namespace Zintra::App {

using namespace Orvalis::UserInterface::PanelSystem;

// Must run before a scene file that names this component is loaded.
void PanelDemoController::RegisterType() {
    Engine::ComponentRegistry::Register<PanelDemoController>("PanelDemoController");
}

void PanelDemoController::Start() {
    ui = &UserInterfaceManager::Instance(GetScene());
    PanelController* main = ui->GetPanelInstance("MainPanel");
    PanelController* options = ui->GetPanelInstance("OptionsPanel");
    Engine::SceneObject* messageBox = GetScene().Find("Canvas/MessageBox");
    // All three are checked before anything is wired: if one is missing, the error is logged and
    // the main panel is not shown from here.
    if (main == nullptr || options == nullptr || messageBox == nullptr) {
        Engine::Log::Error(
            "PanelDemoController: the scene needs the panels MainPanel, OptionsPanel and MessageBox.");
        return;
    }
    ui->SetPanelAsMessageBox(*messageBox);
    Orvalis::UserInterface::DisplayMessageManager::Instance(GetScene())
        .SetDisplayMessageSettings(MESSAGE_SECONDS, 3, 30.0f, 1.0f, -1);
    main->SetPanelButtonDetails("PlayButton",
                                PanelButtonClickHandler::Bind(this, &PanelDemoController::OnPlay), false);
    main->AddPanelButtonClickEvent_ShowAnotherPanel("OptionsButton", *options, PanelShowParameters(true),
                                                    true);
    main->AddPanelButtonClickEvent_ClosePanel("CloseButton");
    options->AddPanelButtonClickEvent_ShowAnotherPanel("BackButton", *main, PanelShowParameters(true), true);
    // The back key goes through the same button, so both ways back share the one handler set
    // above.
    options->SetPanelButtonThatBackButtonMapsTo("BackButton");
    main->ShowPanel(true);
}

// Bound only after Start has set ui, so the pointer is not null here. The sender and the arguments
// are not needed.
void PanelDemoController::OnPlay(void*, const PanelButtonClickEventArgsPtr&) {
    ui->ShowMessageBox("Demo", "Ready?", "Type the digits of pi!", "OK", "", true);
    auto& messages = Orvalis::UserInterface::DisplayMessageManager::Instance(GetScene());
    messages.DisplayMessage("Enter Pi to start!");
    messages.DisplayMessage("Guess if you don't know the next number!");
}

} // namespace Zintra::App
