/*
 * Runs a table of cases through AppUpdateAnnouncement and infers from the saved notice date and a
 * callback whether the notice came up. Each case builds its own clock, folder and preferences, so
 * no case sees what another left behind. The offered version is 1.6 throughout; the cases vary the
 * version last notified, the age of that notice, the required flag and whether a race is running.
 */
#include "game/online/AppUpdateAnnouncement.h"

#include "game/ZintraPlayerPreferences.h"
#include "library/online/TitleVersionEntity.h"
#include "library/persistence/PreferencesManager.h"
#include "library/util/DateTimeTools.h"
#include "tests/common/FakeTimeSource.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity;
using Orvalis::Utilities::DateTimeTools;

TEST(AppUpdateAnnouncementTest, WhenTheNoticeShows) {
    struct Case {
        std::string what;
        std::string lastNotified;
        double daysSinceNotice;
        bool required;
        bool raceRunning;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"a new version", "1.5", 0.5, false, false, true},
        {"a new version during a race", "1.5", 0.5, true, true, false},
        {"the same version a day later", "1.6", 1.0, false, false, false},
        {"the same version three days later", "1.6", 3.0, false, false, true},
        {"the same version three days later during a race", "1.6", 3.0, false, true, false},
        {"the same required version a day later", "1.6", 1.0, true, false, true},
        {"the same required version during a race", "1.6", 1.0, true, true, false},
    };
    for (const Case& c : cases) {
        // The clock has to exist before the first NowBinary() below, so that the saved date and
        // the later comparison both come from fake time.
        TestSupport::FakeTimeSource clock(DateTimeTools::UNIX_EPOCH_TICKS +
                                          1000 * DateTimeTools::TICKS_PER_DAY);
        TestSupport::TempDirectory folder;
        Orvalis::Persistence::PreferencesManager preferences(
            true, Orvalis::Serialization::PersistentDataFolder(folder.Path()),
            TestSupport::PreferencesTestKeys());
        Zintra::ZintraPlayerPreferences prefs;
        preferences.RegisterGamePreference("ZintraPreferences", prefs);
        prefs.lastVersionNotification = c.lastNotified;
        prefs.lastUpdateNotificationDate = DateTimeTools::NowBinary();
        // Time moves only after the saved date is stamped, so 0.5 leaves a notice that is half a
        // day old.
        clock.Advance(static_cast<std::int64_t>(c.daysSinceNotice * DateTimeTools::TICKS_PER_DAY));
        int madeRequired = 0;
        Zintra::Cloud::AppUpdateAnnouncement notice(
            prefs, preferences, nullptr, [&] { return c.raceRunning; }, [&] { ++madeRequired; });
        TitleVersionEntity version{"1.6", c.required ? "1" : "0"};
        std::int64_t before = prefs.lastUpdateNotificationDate;

        notice.OnAppUpdateAvailable(version);

        // An optional notice stamps the current time, while a required one writes 0 and calls the
        // callback. Every case advances the clock by at least half a day, so a fresh stamp cannot
        // equal the old date.
        bool shown = prefs.lastUpdateNotificationDate != before || madeRequired > 0;
        EXPECT_EQ(shown, c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(prefs.lastVersionNotification, "1.6") << c.what;
            EXPECT_EQ(prefs.lastUpdateNotificationDate, c.required ? 0 : DateTimeTools::NowBinary())
                << c.what;
            EXPECT_EQ(madeRequired, c.required ? 1 : 0) << c.what;
        }
    }
}

} // namespace
