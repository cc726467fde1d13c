/*
 * Checks that building a display sequence fills in the pattern and its defaults, and that stepping
 * through the slots wraps at both ends. The constructor takes a random generator because the room
 * around each slot is drawn while the sequence is built; equal minimum and maximum room make that
 * draw irrelevant here.
 */
#include "library/background/ScrollingBackgroundLayerDisplaySequence.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;

TEST(ScrollingBackgroundLayerDisplaySequenceTest, ConstructorSetsThePatternAndLeavesTheRestAtDefaults) {
    Engine::Random random(3);
    ScrollingBackgroundLayerDisplaySequence sequence(
        "CloudLayer", "CLOUD1,CLOUD2", 0.05f, 1.0f, 1.0f,
        ScrollingBackgroundLayerDisplaySequence::SPACINGTYPE_PERIODIC_ENDTOEND, random);
    EXPECT_EQ(sequence.LayerName, "CloudLayer");
    ASSERT_EQ(sequence.backgroundDefList.size(), 2u);
    // The room of 1 is halved between the two sides of the slot.
    EXPECT_FLOAT_EQ(sequence.backgroundDefList[1].rightSpace, 0.5f);
    EXPECT_FLOAT_EQ(sequence.ScrollSpeed, 0.05f);
    EXPECT_EQ(sequence.SpacingType, 1);
    // The default limits are wide enough not to matter in an ordinary run, so a sequence repeats
    // until a caller narrows them.
    EXPECT_EQ(sequence.MinX, -100000.0f);
    EXPECT_EQ(sequence.MaxX, 100000.0f);
    EXPECT_EQ(sequence.AutoMoveSpeed, 0.0f);
    EXPECT_FALSE(sequence.isEasterEgg);
    EXPECT_FALSE(sequence.ObjectCreationDestructionExternallyManaged);
}

TEST(ScrollingBackgroundLayerDisplaySequenceTest, AListWithoutNamesGivesAnEmptyPattern) {
    Engine::Random random(3);
    // Separators without a name leave a usable sequence with no slots, so callers must check for
    // an empty pattern before asking for a slot.
    ScrollingBackgroundLayerDisplaySequence sequence("Layer", " , ", 1.0f, 0.0f, 0.0f, 0, random);
    EXPECT_TRUE(sequence.backgroundDefList.empty());
}

TEST(ScrollingBackgroundLayerDisplaySequenceTest, SlotIndicesWrapAroundThePattern) {
    Engine::Random random(3);
    struct Case {
        const char* names;
        int index;
        int next;
        int previous;
    };
    // In a pattern of three, the slot after 2 is 0 and the slot before 0 is 2, never 3 or −1. A
    // single slot is its own neighbour in both directions.
    for (const Case& c :
         {Case{"A", 0, 0, 0}, Case{"A,B,C", 0, 1, 2}, Case{"A,B,C", 1, 2, 0}, Case{"A,B,C", 2, 0, 1}}) {
        ScrollingBackgroundLayerDisplaySequence sequence("Layer", c.names, 1.0f, 0.0f, 0.0f, 0, random);
        EXPECT_EQ(sequence.GetNextBackgroundIndex(c.index), c.next) << c.names << " " << c.index;
        EXPECT_EQ(sequence.GetPreviousBackgroundIndex(c.index), c.previous) << c.names << " " << c.index;
    }
}

} // namespace
