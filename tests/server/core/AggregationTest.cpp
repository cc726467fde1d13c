/*
 * Checks how a new statistic value is combined with the stored one, and how aggregation methods
 * turn into names and back. Both tests call the functions directly, with no server running.
 */
#include "server/core/AggregationNames.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zintra::Server;

TEST(AggregationTest, EachMethodCombinesTheStoredAndTheNewValue) {
    constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
    constexpr auto MIN = std::numeric_limits<std::int32_t>::min();
    // No stored value means the new one is taken as it is, even -5 under Max, so a missing value
    // does not count as 0. Sum stops at the ends of the 32-bit range: MAX + 1 stays MAX instead of
    // wrapping round.
    const struct {
        Aggregation method;
        std::optional<std::int32_t> stored;
        std::int32_t value;
        std::int32_t expected;
    } cases[] = {
        {Aggregation::Max, std::nullopt, -5, -5},
        {Aggregation::Max, 3, 7, 7},
        {Aggregation::Max, 7, 3, 7},
        {Aggregation::Min, std::nullopt, 9, 9},
        {Aggregation::Min, 3, 7, 3},
        {Aggregation::Min, 7, 3, 3},
        {Aggregation::Last, 7, 3, 3},
        {Aggregation::Sum, 7, 3, 10},
        {Aggregation::Sum, MAX, 1, MAX},
        {Aggregation::Sum, MIN, -1, MIN},
        {Aggregation::Sum, std::nullopt, 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Aggregate(c.method, c.stored, c.value), c.expected)
            << AggregationName(c.method) << " " << c.stored.value_or(0) << " " << c.value;
    }
}

TEST(AggregationTest, NamesGoBothWaysAndUnknownNamesAreRefused) {
    for (const Aggregation method :
         {Aggregation::Last, Aggregation::Min, Aggregation::Max, Aggregation::Sum}) {
        EXPECT_EQ(ParseAggregation(AggregationName(method)), method);
    }
    // Names must match in case too.
    EXPECT_EQ(ParseAggregation("max"), std::nullopt);
    EXPECT_EQ(ParseAggregation(""), std::nullopt);
}
