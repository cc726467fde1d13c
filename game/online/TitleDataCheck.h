#pragma once

#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabManager;
}
namespace Orvalis::Persistence {
class PreferencesManager;
}

namespace Zintra {
class ZintraPlayerPreferences;
}

namespace Zintra::Cloud {

// After a login, asks for the game's settings ("CS") when this version runs for the first time or
// the last load is more than two days old, and makes a received, readable "CS" the player's cloud
// settings. An unreadable one changes nothing, so it is asked for again at the next login.
class TitleDataCheck {
public:
    static constexpr double DAYS_BETWEEN_ZINTRA_TITLE_DATA_CHECK = 2.0;

    TitleDataCheck(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                   ZintraPlayerPreferences& prefs, Orvalis::Persistence::PreferencesManager& preferences,
                   std::string appVersion);

    void OnPlayFabLoginSuccess();
    void OnLoadPlayFabCustomTitleData(const std::vector<std::string>& keys);

private:
    void Save();

    Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager;
    ZintraPlayerPreferences& prefs;
    Orvalis::Persistence::PreferencesManager& preferences;
    std::string appVersion;
};

} // namespace Zintra::Cloud
