#pragma once

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabManager;
}
namespace Orvalis::Persistence {
class PreferencesManager;
}
namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
class UserInterfaceManager;
} // namespace Orvalis::UserInterface::PanelSystem

namespace Zintra {
class ZintraPlayerPreferences;
}

namespace Zintra::Cloud {

// The Quib's name is the player's display name on the backend: an edit on the customization menu
// goes through the name filter, then to the backend; the backend's answer decides the saved name.
// A refused name is put back and the "Name already used!" box shown.
class QuibNaming {
public:
    QuibNaming(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager, ZintraPlayerPreferences& prefs,
               Orvalis::Persistence::PreferencesManager& preferences,
               Orvalis::UserInterface::PanelSystem::PanelController* customizationMenu,
               Orvalis::UserInterface::PanelSystem::UserInterfaceManager* ui);

    void OnQuibCharacterNameChange();
    void OnPlayFabUserProfileUpdated();
    void OnPlayFabUserDisplayNameUpdateFailed();

private:
    Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager;
    ZintraPlayerPreferences& prefs;
    Orvalis::Persistence::PreferencesManager& preferences;
    Orvalis::UserInterface::PanelSystem::PanelController* customizationMenu;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager* ui;
};

} // namespace Zintra::Cloud
