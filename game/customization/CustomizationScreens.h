#pragma once

#include "game/screens/ZintraPanels.h"
#include "library/ui/PanelButtonClickEventArgs.h"

namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra {

class ZintraController;

// The screens that dress the Quib: the customization menu (the Quib's name and the way to the
// customization screen), the customization screen itself and the title screen's way in. Their
// panels come in their own scene file; set-up moves them onto the user interface manager's canvas,
// so the modal backdrop and the draw order cover them as every other panel.
class CustomizationScreens {
public:
    using ClickArgs = Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr;

    static constexpr const char* CUSTOMIZE_QUIB_PANEL = "CustomizeQuibPanel";
    static constexpr const char* CUSTOMIZATION_MENU_PANEL = "CustomizationMenuPanel";

    // The customization panels are taken into panels, whose title screen is read from it.
    CustomizationScreens(ZintraController& controller,
                         Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui, ZintraPanels& panels);

    // Once, after the title screen has been taken from the manager.
    void SetupCustomizationPanels();

    // The title screen's "CustomizeButton": the menu, showing the Quib's name.
    void OnMainMenuCustomizeSelected(void* sender, const ClickArgs& args);
    void OnCustomizeQuibSelected(void* sender, const ClickArgs& args);
    // Saves, so the choices made on the screen are written, and returns to the title screen.
    void OnCustomizationBackToMainMenuSelected(void* sender, const ClickArgs& args);

private:
    // The panel of that name from the customization panels' file, moved onto the manager's canvas
    // and registered; null (logged) when the scene lacks it.
    Orvalis::UserInterface::PanelSystem::PanelController* AdoptPanel(const char* name);

    ZintraController& controller;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager& ui;
    ZintraPanels& panels;
};

} // namespace Zintra
