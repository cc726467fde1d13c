#pragma once

#include "game/screens/PlayerProfilePanel.h"

#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabManager;
}

namespace Zintra {
class ZintraPlayerPreferences;
}

namespace Zintra::Cloud {

// The player picked from a list, on the profile panel: their downloaded profile when there is one,
// else what the friend list or the cached boards know while the profile is asked for. A profile
// that arrives for the player shown redraws the panel.
class PlayerProfiles {
public:
    PlayerProfiles(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                   const ZintraPlayerPreferences& prefs, PlayerProfilePanel& panel);

    void OnPlayerSelectedFromListEvent(const std::string& playerId);
    void OnPlayerProfileUpdated(const std::string& playFabId);

private:
    // What is known of the player without asking the backend.
    [[nodiscard]] PlayerProfileDetails KnownDetails(const std::string& playerId) const;
    [[nodiscard]] PlayerProfileDetails WithStanding(PlayerProfileDetails details) const;
    [[nodiscard]] bool UseNames() const;

    Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager;
    const ZintraPlayerPreferences& prefs;
    PlayerProfilePanel& panel;
};

} // namespace Zintra::Cloud
