/*
 * Checks how a text of names becomes a list of slots, each with room on its left and right. The
 * names are split first, the whole list is repeated for the number of rounds, and each slot then
 * takes one draw from the generator for its room, half of which goes to each side.
 */
#include "library/background/ScrollingBackgroundSpacingDefinition.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundSpacingDefinition;

TEST(ScrollingBackgroundSpacingDefinitionTest, FixedRoomIsSplitEvenlyBetweenBothSides) {
    Engine::Random random(1);
    auto slots =
        ScrollingBackgroundSpacingDefinition::CreateListRandomSpacing("CLOUD1,CLOUD2", 1, 1.0f, 1.0f, random);
    ASSERT_TRUE(slots.has_value());
    ASSERT_EQ(slots->size(), 2u);
    EXPECT_EQ((*slots)[0].BackgroundName, "CLOUD1");
    EXPECT_EQ((*slots)[1].BackgroundName, "CLOUD2");
    for (const auto& slot : *slots) {
        EXPECT_FLOAT_EQ(slot.leftSpace, 0.5f);
        EXPECT_FLOAT_EQ(slot.rightSpace, 0.5f);
        // The centre-to-centre room stays at 0 in this list; only the plain left and right room is
        // filled in.
        EXPECT_EQ(slot.leftCtoCSpace, 0.0f);
        EXPECT_EQ(slot.rightCtoCSpace, 0.0f);
    }
}

TEST(ScrollingBackgroundSpacingDefinitionTest, ListsWithoutANameYieldNothing) {
    Engine::Random random(1);
    for (const char* list : {" , ", "", ",,", "   "}) {
        // The result is an empty optional, not an empty list, so callers have to test it before
        // use.
        EXPECT_FALSE(
            ScrollingBackgroundSpacingDefinition::CreateListRandomSpacing(list, 1, 0.0f, 0.0f, random))
            << '"' << list << '"';
    }
}

TEST(ScrollingBackgroundSpacingDefinitionTest, NamesAreSplitAtCommasAndBlanksAndRepeatedPerRound) {
    Engine::Random random(1);
    // Commas and blanks both separate, and runs of them count as one, so no empty names arise.
    // Round two follows after the whole of round one: A B C A B C, not A A B B C C.
    auto slots =
        ScrollingBackgroundSpacingDefinition::CreateListRandomSpacing(" A, B C,,", 2, 0.0f, 0.0f, random);
    ASSERT_TRUE(slots.has_value());
    std::vector<std::string> names;
    for (const auto& slot : *slots) {
        names.push_back(slot.BackgroundName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
}

TEST(ScrollingBackgroundSpacingDefinitionTest, EachSlotDrawsItsOwnRoomFromTheSharedGenerator) {
    Engine::Random random(42);
    // A second generator with the same seed replays the draws. The values match only while the
    // code takes exactly one draw per slot, in slot order; an additional draw would shift the
    // slots that follow.
    Engine::Random expected(42);
    auto slots =
        ScrollingBackgroundSpacingDefinition::CreateListRandomSpacing("A,B,C", 1, 2.0f, 6.0f, random);
    ASSERT_TRUE(slots.has_value());
    for (const auto& slot : *slots) {
        // The draw is scaled to the range 2 to 6: a value of 0.25 gives 4 × 0.25 + 2 = 3, so 1.5
        // on each side.
        const float room = 4.0f * expected.Value() + 2.0f;
        EXPECT_FLOAT_EQ(slot.leftSpace, room * 0.5f);
        EXPECT_EQ(slot.leftSpace, slot.rightSpace);
        EXPECT_GE(slot.leftSpace + slot.rightSpace, 2.0f);
        EXPECT_LE(slot.leftSpace + slot.rightSpace, 6.0f);
    }
    EXPECT_NE((*slots)[0].leftSpace, (*slots)[1].leftSpace);
}

} // namespace
