/*
 * Checks the shuffling of string vectors and of comma-separated lists by two kinds of property:
 * the result holds the same items as the input, and the orders come out varied. The content checks
 * sort both sides first, so they hold whatever order the shuffle picks. The checks on order pass
 * in a generator with a fixed seed, so a run repeats the same draws.
 */
#include "library/util/ArrayRandomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Orvalis::Utilities::ArrayRandomizer;
using Names = std::vector<std::string>;

Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ArrayRandomizerTest, ShuffleKeepsEveryTextAndLeavesTheInputAlone) {
    const Names cases[] = {
        {}, {"only"}, {"a", "b"}, {"x", "y", "x"}, {"1", "2", "3", "4", "5", "6", "7", "8"}};
    for (const Names& names : cases) {
        const Names input = names;
        Names shuffled = ArrayRandomizer::RandomizeStringArray(input);
        EXPECT_EQ(Sorted(shuffled), Sorted(names)) << names.size();
        EXPECT_EQ(input, names);
    }
}

TEST(ArrayRandomizerTest, EveryOrderIsAboutEquallyLikely) {
    std::mt19937 generator(20261222);
    std::map<Names, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        ++counts[ArrayRandomizer::RandomizeStringArray({"a", "b", "c"}, generator)];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        // Each of the 6 orders is expected 1000 times with a standard deviation of about 29, so 80
        // allows some 2.8 deviations. Another seed or number of draws may need another bound.
        EXPECT_NEAR(count, draws / 6, 80) << order[0] << order[1] << order[2];
    }
}

TEST(ArrayRandomizerTest, CommaSeparatedListDropsEmptyItemsOnly) {
    struct Case {
        std::string list;
        Names items;
    };
    const Case cases[] = {
        {"", {}},
        {",,", {}},
        {"a,,b", {"a", "b"}},
        {",solo,", {"solo"}},
        {"a, b ,c", {" b ", "a", "c"}},
        {"dup,dup", {"dup", "dup"}},
    };
    for (const Case& c : cases) {
        std::string shuffled = ArrayRandomizer::RandomizeCommaSeparatedList(c.list);
        Names items;
        // An empty text has to be skipped here, or it would count as one empty item. With <= an
        // empty item after a trailing comma is still collected, so it would fail the comparison.
        for (std::size_t start = 0; !shuffled.empty() && start <= shuffled.size();) {
            std::size_t comma = std::min(shuffled.find(',', start), shuffled.size());
            items.push_back(shuffled.substr(start, comma - start));
            start = comma + 1;
        }
        EXPECT_EQ(Sorted(items), Sorted(c.items)) << '"' << c.list << "\" gave \"" << shuffled << '"';
    }
}

TEST(ArrayRandomizerTest, CommaSeparatedListOfTwoComesOutInBothOrders) {
    std::mt19937 generator(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) {
        ++seen[ArrayRandomizer::RandomizeCommaSeparatedList("a,,b", generator)];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen["a,b"], 0);
    EXPECT_GT(seen["b,a"], 0);
}

} // namespace
