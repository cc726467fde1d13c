/*
 * Connects the title screen, the customization menu and the customization screen through their
 * buttons. Set-up takes the last two from the scene, stores them in the shared ZintraPanels and
 * binds this object's methods to the clicks, so this object has to outlive those bindings. From
 * then on control arrives only by click: the title screen opens the menu, the menu switches the
 * game state, and the back button saves and resets to the main menu.
 */
#include "game/customization/CustomizationScreens.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ZintraController.h"
#include "game/customization/QuibCustomTabViewPanelController.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"

namespace Zintra {

using Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler;
using Orvalis::UserInterface::PanelSystem::PanelController;

namespace {
constexpr const char* PANELS_ROOT = "CustomizationPanels";
}

CustomizationScreens::CustomizationScreens(ZintraController& controller,
                                           Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui,
                                           ZintraPanels& panels)
    : controller(controller), ui(ui), panels(panels) {}

Orvalis::UserInterface::PanelSystem::PanelController* CustomizationScreens::AdoptPanel(const char* name) {
    // A missing root and a missing child end in the same null result, which the callers take as
    // leave this panel out.
    Engine::SceneObject* root = ui.GetScene().Find(PANELS_ROOT);
    Engine::SceneObject* panel = root != nullptr ? root->FindDescendant(name) : nullptr;
    if (panel == nullptr) {
        Engine::Log::Error(std::string("CustomizationScreens: the scene has no panel ") + name + ".");
        return nullptr;
    }
    panel->SetParent(&ui.Owner(), false);
    return ui.GetPanelInstance(*panel);
}

void CustomizationScreens::SetupCustomizationPanels() {
    const auto handler = [this](void (CustomizationScreens::*method)(void*, const ClickArgs&)) {
        return PanelButtonClickHandler::Bind(this, method);
    };
    // Each panel is wired in its own block, so one that is missing does not keep the others from
    // working.
    if (PanelController* title = panels.titleScreenRegisteredPanel) {
        title->SetPanelButtonDetails("CustomizeButton",
                                     handler(&CustomizationScreens::OnMainMenuCustomizeSelected), false);
    }
    if (PanelController* panel = AdoptPanel(CUSTOMIZE_QUIB_PANEL)) {
        // A panel of another type turns into null here, and the wiring below, which reads this
        // field and not the local pointer, is then skipped.
        panels.customizeQuibRegisteredPanel = dynamic_cast<QuibCustomTabViewPanelController*>(panel);
        if (panels.customizeQuibRegisteredPanel == nullptr) {
            Engine::Log::Error("CustomizationScreens: the CustomizeQuibPanel template is not a "
                               "QuibCustomTabViewPanelController.");
        }
    }
    if (PanelController* screen = panels.customizeQuibRegisteredPanel) {
        screen->SetPanelButtonDetails(
            "BackButton", handler(&CustomizationScreens::OnCustomizationBackToMainMenuSelected), true);
        screen->SetPanelButtonThatBackButtonMapsTo("BackButton");
    }
    // The result is stored even when it is null; the title screen's click handler tests the field
    // and then opens nothing.
    if (PanelController* menu = panels.customizationMenuRegisteredPanel =
            AdoptPanel(CUSTOMIZATION_MENU_PANEL)) {
        menu->SetPanelButtonDetails("CustomizeQuibButton",
                                    handler(&CustomizationScreens::OnCustomizeQuibSelected), true);
        menu->AddPanelButtonClickEvent_ClosePanel("CancelButton");
        menu->SetPanelButtonThatBackButtonMapsTo("CancelButton");
    }
}

void CustomizationScreens::OnMainMenuCustomizeSelected(void*, const ClickArgs&) {
    if (PanelController* menu = panels.customizationMenuRegisteredPanel) {
        // The field starts on the saved name; an edit goes to the backend, whose answer renames.
        menu->SetInputFieldText(0, controller.PlayerPrefs().ZintraName);
        menu->ShowPanel(true);
    }
}

void CustomizationScreens::OnCustomizeQuibSelected(void*, const ClickArgs&) {
    // The state has to be set first, because the next call chooses the scene from it.
    controller.SetGameState(GameStateEnum::QuibCustomization);
    controller.SetGamePlaySceneBasedOnGameState();
}

void CustomizationScreens::OnCustomizationBackToMainMenuSelected(void*, const ClickArgs&) {
    // Saved before the reset starts. Without preferences the way back still works, only nothing is
    // written.
    if (auto* preferences = controller.Preferences()) {
        preferences->SavePreferences();
    }
    controller.SetGameState(GameStateEnum::MainMenu);
    controller.GameReset(-1);
}

} // namespace Zintra
