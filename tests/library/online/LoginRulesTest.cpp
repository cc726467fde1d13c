/*
 * Pins down two rules used around login: how long to wait after the service was unavailable, and
 * when a version record asks for an update. The schedule is stateful, so its answers depend on how
 * often it was asked before. The version entity compares its stored text with the app's version
 * and keeps the update flag as text.
 */
#include "library/online/LoginRetrySchedule.h"
#include "library/online/TitleVersionEntity.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Cloud::PlayfabIntegration::LoginRetrySchedule;
using Orvalis::Cloud::PlayfabIntegration::TitleVersionEntity;

TEST(LoginRetryScheduleTest, RetriesAtOnceThenAfterDoublingDelaysUntilTheTwelfthFailure) {
    LoginRetrySchedule schedule;
    // After the immediate retry the wait is 1 and then doubles, so the eleventh failure gives 512.
    // Powers of two are exact as floats, which makes plain equality sound here.
    const std::vector<float> delays = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
    for (float expected : delays) {
        EXPECT_EQ(schedule.NextDelayAfterUnavailable(), expected);
    }
    EXPECT_EQ(schedule.NextDelayAfterUnavailable(), std::nullopt);
    // The call that returned no delay is counted too.
    EXPECT_EQ(schedule.LoginRetries(), 12);
}

TEST(TitleVersionEntityTest, VersionsAreComparedAsDecimalNumbers) {
    struct Case {
        std::string record;
        std::string app;
        bool newer;
    };
    // "1.10" reads as 1.1 and is therefore older than "1.9". Text that is not wholly a number,
    // such as "1.0b" or "2.0 " with its trailing space, gives false on either side.
    const std::vector<Case> cases = {
        {"1.10", "1.9", false}, {"2.0", "1.95", true},  {"1.1", "1.10", false}, {"1.23", "1.22", true},
        {"1.0", "1.0", false},  {"", "1.0", false},     {"1.0", "", false},     {"2.0", "1.0b", false},
        {"v2", "1.0", false},   {"2.0 ", "1.0", false}, {"10", "9.99", true},
    };
    for (const Case& c : cases) {
        TitleVersionEntity entity;
        entity.SetTitleVersion(c.record);
        EXPECT_EQ(entity.IsEntityVersionNewer(c.app), c.newer) << c.record << " vs " << c.app;
    }
}

TEST(TitleVersionEntityTest, OnlyUOfOneMeansRequired) {
    TitleVersionEntity entity;
    EXPECT_FALSE(entity.GetRequiresUpdate());
    entity.SetRequiresUpdate(true);
    EXPECT_EQ(entity.u, "1");
    EXPECT_TRUE(entity.GetRequiresUpdate());
    entity.SetRequiresUpdate(false);
    EXPECT_FALSE(entity.GetRequiresUpdate());
    entity.u = "yes";
    EXPECT_FALSE(entity.GetRequiresUpdate());
}

} // namespace
