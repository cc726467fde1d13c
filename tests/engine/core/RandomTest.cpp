/*
 * Checks that the generator repeats its sequence for a given seed and keeps to its bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Engine::Random;

TEST(RandomGenerator, TheSameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(7);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        // Mixing both calls shows that they advance in step, whether the seed came from the
        // constructor or from Seed.
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value(), b.Value());
    }
}

TEST(RandomGenerator, RangesStayInsideTheirBoundsAndReachEveryWholeNumber) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
        const float real = random.Range(2.0f, 2.5f);
        ASSERT_GE(real, 2.0f);
        ASSERT_LE(real, 2.5f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // For whole numbers the upper bound is excluded: -3 to 3 makes 7 values. The float range may
    // reach its upper bound.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(random.Range(5, 2), 5);
}
