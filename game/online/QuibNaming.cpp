/*
 * Sends a name typed on the customization menu to the backend and saves it only when the updated
 * profile comes back. Until then prefs.ZintraName keeps the earlier name, which a refusal puts
 * back in the field. A name caught by the word list takes the same refusal path without reaching
 * the backend.
 */
#include "game/online/QuibNaming.h"

#include "engine/Log.h"
#include "game/ZintraPlayerPreferences.h"
#include "library/online/PlayFabManager.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "library/util/WordsBlackList.h"

namespace Zintra::Cloud {

QuibNaming::QuibNaming(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                       ZintraPlayerPreferences& prefs, Orvalis::Persistence::PreferencesManager& preferences,
                       Orvalis::UserInterface::PanelSystem::PanelController* customizationMenu,
                       Orvalis::UserInterface::PanelSystem::UserInterfaceManager* ui)
    : manager(manager), prefs(prefs), preferences(preferences), customizationMenu(customizationMenu), ui(ui) {
}

void QuibNaming::OnQuibCharacterNameChange() {
    if (!customizationMenu) {
        return;
    }
    std::optional<std::string> name = customizationMenu->GetInputFieldText(0);
    // A field that cannot be read or a name left unchanged ends here, so neither costs a request.
    if (!name || *name == prefs.ZintraName) {
        return;
    }
    if (Orvalis::Utilities::WordsBlackList::IsBlackListed(*name)) {
        OnPlayFabUserDisplayNameUpdateFailed();
        return;
    }
    manager.UpdateUserProfileTitleDisplayName(*name, true);
}

void QuibNaming::OnPlayFabUserProfileUpdated() {
    // The name is read from the manager's cache and not from the field, so text typed since the
    // request is not saved by mistake.
    const std::optional<std::string>& name = manager.GetPlayFabPreferences()->DisplayName;
    if (!name) {
        return;
    }
    Engine::Log::Info("Updated User Display Name To: " + *name);
    prefs.ZintraName = *name;
    prefs.IsModified = true;
    preferences.SavePreferences();
    if (customizationMenu) {
        customizationMenu->SetInputFieldText(0, *name);
    }
}

// The menu and the box are tested separately: without a menu the box can still appear, and without
// a box the field is still put back.
void QuibNaming::OnPlayFabUserDisplayNameUpdateFailed() {
    if (customizationMenu) {
        customizationMenu->SetInputFieldText(0, prefs.ZintraName);
    }
    if (ui && ui->MessageBoxPanelAvailable()) {
        ui->ShowMessageBox("NameUsed", "Name already used!", "Please choose a different name.", "", "", true);
    }
}

} // namespace Zintra::Cloud
