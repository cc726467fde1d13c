/*
 * Checks the settings record that decides whether leaderboards show names and how often they are
 * refreshed. The accessors are compared with the raw fields l and h behind them.
 */
#include "game/online/ZintraCloudSettings.h"

#include <gtest/gtest.h>

namespace {

using Zintra::Cloud::ZintraCloudSettings;

TEST(ZintraCloudSettingsTest, NamesAreShownOnlyWhenTheFlagIsExactlyOne) {
    ZintraCloudSettings settings;
    EXPECT_FALSE(settings.UseNamesForLeaderboard()) << "a new record shows player ids";
    // 2 and -1 would both count as true in a plain test for non-zero.
    for (auto [l, names] : {std::pair{1, true}, std::pair{2, false}, std::pair{-1, false}}) {
        settings.l = l;
        EXPECT_EQ(settings.UseNamesForLeaderboard(), names) << l;
    }
    settings.UseNamesForLeaderboard(true);
    EXPECT_EQ(settings.l, 1);
    settings.UseNamesForLeaderboard(false);
    EXPECT_NE(settings.l, 1);
}

TEST(ZintraCloudSettingsTest, DefaultsShowNamesAndRefreshEveryTwoHours) {
    ZintraCloudSettings settings;
    EXPECT_EQ(settings.NumHoursBetweenLeaderboardRefresh(), 2.0f);
    // Set away from the default first, so that AssignDefaults has to overwrite it.
    settings.NumHoursBetweenLeaderboardRefresh(7.5f);
    settings.AssignDefaults();
    EXPECT_EQ(settings.l, 1);
    EXPECT_EQ(settings.h, 2.0f);
}

} // namespace
