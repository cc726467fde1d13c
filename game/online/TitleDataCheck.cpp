/*
 * Refreshes the cloud settings from the backend after a login and stores them in the preferences.
 * A login asks for them only when the app version has changed or the last accepted answer is old
 * enough. OnLoadPlayFabCustomTitleData reads the answer and stamps the date the next login
 * measures from.
 */
#include "game/online/TitleDataCheck.h"

#include "engine/Log.h"
#include "game/ZintraPlayerPreferences.h"
#include "library/online/PlayFabManager.h"
#include "library/persistence/PreferencesManager.h"
#include "library/util/DateTimeTools.h"

#include <algorithm>

namespace Zintra::Cloud {

using Orvalis::Utilities::DateTimeTools;

TitleDataCheck::TitleDataCheck(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                               ZintraPlayerPreferences& prefs,
                               Orvalis::Persistence::PreferencesManager& preferences, std::string appVersion)
    : manager(manager), prefs(prefs), preferences(preferences), appVersion(std::move(appVersion)) {}

void TitleDataCheck::OnPlayFabLoginSuccess() {
    // Worked out before the stored version is overwritten, because the result is needed again
    // below to force the load.
    bool versionChanged = appVersion != prefs.lastVersionExecuted;
    if (versionChanged) {
        prefs.lastVersionExecuted = appVersion;
        Save();
    }
    // The comparison is strict: a gap of exactly the set number of days does not ask yet.
    if (versionChanged ||
        DateTimeTools::GetDaysSince(prefs.lastPlayFabUpdateDate) > DAYS_BETWEEN_ZINTRA_TITLE_DATA_CHECK) {
        manager.LoadTitleDataFromPlayFab({ZintraPlayerPreferences::PLAYFAB_TITLE_DATA_CLOUD_SETTINGS});
    }
}

void TitleDataCheck::OnLoadPlayFabCustomTitleData(const std::vector<std::string>& keys) {
    const std::string key = ZintraPlayerPreferences::PLAYFAB_TITLE_DATA_CLOUD_SETTINGS;
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
        if (auto value = manager.GetCustomTitleDataFromDictionary(key)) {
            // Parsed into a local object, so text that fails halfway leaves the settings in use
            // untouched.
            ZintraCloudSettings received;
            try {
                Orvalis::Serialization::JsonSerializer::FromJsonText(*value, received);
            } catch (const std::exception& unreadable) {
                Engine::Log::Warning(std::string("ZintraController: the cloud settings are unreadable: ") +
                                     unreadable.what());
                // Leaving here skips the date, so an unreadable answer does not count as a check.
                return;
            }
            prefs.cloudSettings = received;
        }
    }
    // Also reached when the answer lacks the key or its value: that counts as a check, and the
    // settings stay as they were.
    prefs.lastPlayFabUpdateDate = DateTimeTools::NowBinary();
    Save();
}

void TitleDataCheck::Save() {
    prefs.IsModified = true;
    preferences.SavePreferences();
}

} // namespace Zintra::Cloud
