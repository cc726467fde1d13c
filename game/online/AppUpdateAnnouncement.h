#pragma once

#include <functional>

namespace Orvalis::Cloud::PlayfabIntegration {
struct TitleVersionEntity;
}
namespace Orvalis::Persistence {
class PreferencesManager;
}
namespace Orvalis::UserInterface::PanelSystem {
class PanelController;
}

namespace Zintra {
class ZintraPlayerPreferences;
}

namespace Zintra::Cloud {

// Announces a newer version the backend names with the game-update notice: a version once, then again
// only after three days; a required update at every login, with the notice's cancel button closing
// the app. Never while a timed race runs.
class AppUpdateAnnouncement {
public:
    static constexpr int DAYS_BETWEEN_UPDATE_NOTIFICATIONS = 3;
    // In the flag's deep red: it reads on the notice's cream panel, where yellow did not.
    static constexpr const char* REQUIRED_TEXT = "\n<color=\"#D93636\"><b>Update Required!</b></color>";

    // isRaceRunning: a fixed-length race is in progress. makeUpdateRequired: the notice's buttons
    // then close the app.
    AppUpdateAnnouncement(ZintraPlayerPreferences& prefs,
                          Orvalis::Persistence::PreferencesManager& preferences,
                          Orvalis::UserInterface::PanelSystem::PanelController* notice,
                          std::function<bool()> isRaceRunning, std::function<void()> makeUpdateRequired);

    void OnAppUpdateAvailable(const Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity& titleVersion);

private:
    [[nodiscard]] bool
    ShouldShow(const Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity& titleVersion) const;

    ZintraPlayerPreferences& prefs;
    Orvalis::Persistence::PreferencesManager& preferences;
    Orvalis::UserInterface::PanelSystem::PanelController* notice;
    std::function<bool()> isRaceRunning;
    std::function<void()> makeUpdateRequired;
};

} // namespace Zintra::Cloud
