/*
 * Runs the same race over three scrolling layers and requires that the last run makes no counted
 * allocation. Two earlier rounds of layout and race let the object pools grow first.
 */
#include "tests/common/BackgroundScene.h"
#include "tests/common/CountingAllocator.h"

#include <gtest/gtest.h>

ZINTRA_COUNTING_ALLOCATOR

namespace {

using Sequence = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;
using TestSupport::BackgroundScene;

TEST(ScrollingAllocationTest, ScrollingAllocatesNothingOnceThePoolsHaveGrown) {
    BackgroundScene world;
    world.AddLayer("Road", {{"ROAD", {0, -2, 4}, {12, 4, 1}}});
    world.AddLayer("Trees",
                   {{"BIGTREE", {0, 2, 7}, {2.6f, 4, 1}}, {"SMALLTREE", {0, 1.2f, 6}, {1.6f, 2.4f, 1}}});
    world.AddLayer("Flags", {{"FLAG", {0, 0.75f, 2.5f}, {2.4f, 2.4f, 1}}});
    auto layOut = [&] {
        Sequence road("Road", "ROAD", 1.0f, 0, 0, Sequence::SPACINGTYPE_PERIODIC_ENDTOEND,
                      world.scene.Random());
        // Two templates with a room drawn between 1 and 2 make this the layer whose layout depends
        // on the random generator, and so the one that needs the repeated layouts.
        Sequence trees("Trees", "BIGTREE,SMALLTREE", 0.7f, 1, 2, Sequence::SPACINGTYPE_PERIODIC_ENDTOEND,
                       world.scene.Random());
        trees.AutoMoveSpeed = 0.05f;
        Sequence flags("Flags", "FLAG", 1.0f, 6, 6, Sequence::SPACINGTYPE_PERIODIC_CENTERTOCENTER,
                       world.scene.Random());
        flags.MinX = 6.0f;
        flags.MaxX = 144.0f;
        for (const Sequence* sequence : {&road, &trees, &flags}) {
            world.controller->SetDisplaySequence(*sequence);
        }
        world.controller->ResetDisplay(-1.4f);
    };
    auto race = [&] {
        // From -1.4 to 160 in steps of 0.37 is about 437 frames. The end lies beyond the flags'
        // MaxX of 144, so the run also covers the stretch where that layer has come to its end.
        for (float position = -1.4f; position < 160.0f; position += 0.37f) {
            world.Frame(position);
        }
    };
    // The first layout draws its room from the clock-seeded generator; from the second on every
    // layout is the same, so the second race grows the pools to exactly what the third needs.
    layOut();
    race();
    layOut();
    race();
    layOut();

    // Counting starts after the third layout, because building the sequences and their strings may
    // allocate; the claim is about scrolling alone.
    TestSupport::CountingAllocator::Start();
    race();
    EXPECT_EQ(TestSupport::CountingAllocator::Stop(), 0);
}

} // namespace
