/*
 * Decides whether a version named by the backend is announced now, records the announcement in the
 * preferences and shows the panel. What was recorded last time is the input for the next decision.
 */
#include "game/online/AppUpdateAnnouncement.h"

#include "game/ZintraPlayerPreferences.h"
#include "library/online/TitleVersionEntity.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelController.h"
#include "library/util/DateTimeTools.h"

namespace Zintra::Cloud {

using Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity;
using Orvalis::Utilities::DateTimeTools;

// Both callables are called without a test, so they must not be empty; only the notice may be
// null.
AppUpdateAnnouncement::AppUpdateAnnouncement(ZintraPlayerPreferences& prefs,
                                             Orvalis::Persistence::PreferencesManager& preferences,
                                             Orvalis::UserInterface::PanelSystem::PanelController* notice,
                                             std::function<bool()> isRaceRunning,
                                             std::function<void()> makeUpdateRequired)
    : prefs(prefs), preferences(preferences), notice(notice), isRaceRunning(std::move(isRaceRunning)),
      makeUpdateRequired(std::move(makeUpdateRequired)) {}

bool AppUpdateAnnouncement::ShouldShow(const TitleVersionEntity& titleVersion) const {
    if (titleVersion.GetTitleVersion() != prefs.lastVersionNotification) {
        return !isRaceRunning();
    }
    // The version is already known here. Two days after the last notice 2 < 3 holds and only a
    // required update passes; after three days any does.
    if (DateTimeTools::GetDaysSince(prefs.lastUpdateNotificationDate) < DAYS_BETWEEN_UPDATE_NOTIFICATIONS) {
        return titleVersion.GetRequiresUpdate() && !isRaceRunning();
    }
    return !isRaceRunning();
}

void AppUpdateAnnouncement::OnAppUpdateAvailable(const TitleVersionEntity& titleVersion) {
    // Nothing is recorded on this way out, so a notice held back by a race can still come with a
    // later call.
    if (!ShouldShow(titleVersion)) {
        return;
    }
    prefs.lastUpdateNotificationDate = DateTimeTools::NowBinary();
    prefs.lastVersionNotification = titleVersion.GetTitleVersion();
    if (titleVersion.GetRequiresUpdate()) {
        // Runs before the panel is shown, so the buttons already act as for a required update when
        // the player sees them.
        makeUpdateRequired();
        if (notice) {
            notice->AppendToTextLabelUI("UpdateText", REQUIRED_TEXT);
            notice->ModifyTextLabelUI("CancelButtonLabel", "Close\nApp");
        }
        // Never marked as shown, so a required update is announced at every login.
        prefs.lastUpdateNotificationDate = 0;
    }
    prefs.IsModified = true;
    preferences.SavePreferences();
    if (notice) {
        notice->ShowPanel(true);
    }
}

} // namespace Zintra::Cloud
