/*
 * Checks which statistics are sent to the backend and in what form. StatsToPost looks up each
 * statistic's aggregation method, compares the new value with the cached one and keeps only what
 * is worth posting. Values under Min are negated on the way out, and ToBackendValue applies the
 * same turn to values coming back.
 */
#include "library/online/StatisticPostingRule.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using Method = StatisticsAggregationMethod;

const StatAggregationDictionary TABLE = {
    {"25PI", Method::Min}, {"PI", Method::Max}, {"LAST", Method::Last}, {"SUM", Method::Sum}};

TEST(StatisticPostingRuleTest, OnlyImprovementsOnTheCachedValueArePostedAndTimesTravelNegated) {
    struct Case {
        const char* name;
        int value;
        std::optional<int> cached;
        bool force;
        std::optional<int> posted;
    };
    // With 13000 cached, a time of 12345 is better and goes out as -12345, while 13500 is dropped
    // unless nothing is cached or posting is forced. Last, Sum and unlisted names are posted
    // without comparison.
    const Case cases[] = {
        {"25PI", 12345, 13000, false, -12345},       // a shorter time
        {"25PI", 13000, 13000, false, std::nullopt}, // an equal time
        {"25PI", 13500, 13000, false, std::nullopt}, // a slower time
        {"25PI", 13500, std::nullopt, false, -13500},
        {"25PI", 13500, 13000, true, -13500},
        {"PI", 40, 40, false, std::nullopt},
        {"PI", 41, 40, false, 41},
        {"PI", 39, 40, false, std::nullopt},
        {"PI", 39, std::nullopt, false, 39},
        {"LAST", 5, 9, false, 5},
        {"SUM", 5, 9, false, 5},
        {"UNLISTED", 5, 9, false, 5},
    };
    for (const Case& c : cases) {
        const auto posted = StatisticPostingRule::StatsToPost(
            {{c.name, c.value}}, TABLE, [&c](const std::string&) { return c.cached; }, c.force);
        if (!c.posted) {
            EXPECT_TRUE(posted.empty()) << c.name << " " << c.value;
            continue;
        }
        ASSERT_EQ(posted.size(), 1u) << c.name << " " << c.value;
        EXPECT_EQ(posted[0].Name, c.name);
        EXPECT_EQ(posted[0].Value, *c.posted) << c.name << " " << c.value;
    }
}

TEST(StatisticPostingRuleTest, ABatchKeepsTheOrderOfTheImprovedStatistics) {
    // The 25PI time of 20000 is worse than the cached 10000, so it drops out of the middle and the
    // other two keep their order.
    const auto posted = StatisticPostingRule::StatsToPost(
        {{"PI", 50}, {"25PI", 20000}, {"LAST", 1}}, TABLE,
        [](const std::string& name) { return name == "25PI" ? std::optional(10000) : std::nullopt; }, false);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].Name, "PI");
    EXPECT_EQ(posted[1].Name, "LAST");
}

TEST(StatisticPostingRuleTest, BackendValuesTurnBackAndTheSmallestIntStaysInRange) {
    EXPECT_EQ(StatisticPostingRule::ToBackendValue(-83456, Method::Min), 83456);
    EXPECT_EQ(StatisticPostingRule::ToBackendValue(-83456, Method::Max), -83456);
    // Negating -2147483648 would give 2147483648, one more than an int can hold, so the result is
    // capped at 2147483647.
    EXPECT_EQ(StatisticPostingRule::ToBackendValue(std::numeric_limits<int>::min(), Method::Min),
              std::numeric_limits<int>::max());
    EXPECT_EQ(StatisticPostingRule::GetStatAggregationMethod("PI", TABLE), Method::Max);
    // Names are matched case-sensitively; a name not in the table falls back to Last.
    EXPECT_EQ(StatisticPostingRule::GetStatAggregationMethod("pi", TABLE), Method::Last);
}

} // namespace
