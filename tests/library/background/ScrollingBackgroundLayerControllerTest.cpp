/*
 * Steps one scrolling layer at a time through chosen runner positions and compares what it shows
 * with positions worked out by hand. A test builds a layer from templates, hands a display
 * sequence to the controller, resets the display and then runs frames, and the layer's displayed
 * list and pools are read between those frames. A sequence has to be handed out before the reset,
 * which Start takes care of. Course positions are fixed points along the run, while an instance's
 * own x is relative to the screen, so the two differ by the distance scrolled.
 */
#include "library/background/ScrollingBackgroundLayerController.h"

#include "tests/common/BackgroundScene.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;
using Sequence = ScrollingBackgroundLayerDisplaySequence;
using TestSupport::BackgroundScene;
// With centre-to-centre spacing the room is the distance between neighbouring centres, so an
// object's width does not count. End-to-end spacing puts the room between facing edges, so a 1
// wide object with room 1 takes up 2 units.
constexpr int CENTRE_TO_CENTRE = Sequence::SPACINGTYPE_PERIODIC_CENTERTOCENTER;
constexpr int END_TO_END = Sequence::SPACINGTYPE_PERIODIC_ENDTOEND;

class ScrollingBackgroundLayerControllerTest : public ::testing::Test {
protected:
    // Passing room as both minimum and maximum removes the random part of the spacing, so the
    // positions expected below are exact whatever the generator yields.
    Sequence MakeSequence(const std::string& layer, const std::string& names, float scrollSpeed, float room,
                          int spacing) {
        return Sequence(layer, names, scrollSpeed, room, room, spacing, world.scene.Random());
    }

    // Hands the sequence out, resets the world to position and runs the first frame there.
    void Start(const Sequence& sequence, float position) {
        world.controller->SetDisplaySequence(sequence);
        world.controller->ResetDisplay(position);
        world.Frame(position);
    }

    // GoogleTest builds a new fixture for each test, so no layer, pool or runner position carries
    // over from one test to the next.
    BackgroundScene world;
};

TEST_F(ScrollingBackgroundLayerControllerTest, CreationRegistersHidesTemplatesAndMeasuresTheScreen) {
    // The braces hold a template's name, position and scale. A template without a scale is 1 unit
    // wide, which the position sums in the later tests rely on.
    auto& layer = world.AddLayer("Posts", {{"POST", {0, 0, 0}}, {"SIGN", {0, 1, 0}, {2, 2, 1}}});
    EXPECT_EQ(world.controller->LayerControllers(), (std::vector<BackgroundScene::Layer*>{&layer}));
    ASSERT_EQ(layer.AssociatedLayerObjectList.size(), 2u);
    EXPECT_EQ(layer.AssociatedLayerObjectList[1].BackgroundLayerObject->Name(), "SIGN");
    EXPECT_FALSE(layer.AssociatedLayerObjectList[0].BackgroundLayerObject->ActiveSelf());
    EXPECT_FALSE(layer.IsActiveLayer());
    // 2 × 5 × 1080 / 1920 = 5.625 units wide, widened by 1 % on each side.
    EXPECT_FLOAT_EQ(layer.ScreenRight(), 2.840625f);
    // The bounds are symmetric about x = 0: half of 5.625 is 2.8125, and 2.8125 × 1.01 gives
    // 2.840625.
    EXPECT_FLOAT_EQ(layer.ScreenLeft(), -2.840625f);
    EXPECT_EQ(layer.LayerName(), "Posts");
}

TEST_F(ScrollingBackgroundLayerControllerTest, TheScreenIsMeasuredAgainBeforeTheFirstFrame) {
    auto& layer = world.AddLayer("Posts", {{"POST", {}}});
    // A tall screen's camera fit may come after the layers were made.
    world.camera->SetOrthographicSize(5.95f);
    // Running a frame is what brings the new camera size into the layer. With the bounds from
    // creation the right edge would still be 2.840625 instead of about 3.380.
    world.Frame(0.0f);
    EXPECT_FLOAT_EQ(layer.ScreenRight(), 0.5f * 2.0f * 5.95f * 1080.0f / 1920.0f * 1.01f);
}

TEST_F(ScrollingBackgroundLayerControllerTest, APatternNamingNoTemplateLeavesTheLayerInactiveAndEmpty) {
    auto& layer = world.AddLayer("Posts", {{"POST", {}}});
    TestSupport::LogCapture log;
    Start(MakeSequence("Posts", "NOSUCH", 1.0f, 4.0f, CENTRE_TO_CENTRE), 0.0f);
    EXPECT_TRUE(
        log.Contains("No game object found that matches the name NOSUCH in DisplaySequence background name "
                     "list."));
    EXPECT_FALSE(layer.IsActiveLayer());
    // A further frame at another position checks that the layer stays empty on later steps too,
    // not just on the one right after the reset.
    world.Frame(1.0f);
    EXPECT_TRUE(layer.DisplayedObjects().empty());
    EXPECT_FALSE(layer.AssociatedLayerObjectList[0].BackgroundLayerObject->ActiveSelf());
}

TEST_F(ScrollingBackgroundLayerControllerTest, UnmatchedSlotsAreDroppedSoSlotIndicesStayAligned) {
    auto& layer = world.AddLayer("Posts", {{"A", {}}, {"B", {}, {2, 1, 1}}});
    TestSupport::LogCapture log;
    Start(MakeSequence("Posts", "A,MISSING,B", 1.0f, 1.0f, END_TO_END), 0.0f);
    EXPECT_TRUE(
        log.Contains("No game object found that matches the name MISSING in DisplaySequence background "
                     "name list."));
    ASSERT_TRUE(layer.DisplaySequence().has_value());
    // Slot indices are used to look up InUseLayerObjectList, so the pattern and that list must
    // have equal length and order. If MISSING kept its slot, index 1 would mean MISSING in the
    // pattern but B in the list, and index 2 would run past the list's end.
    ASSERT_EQ(layer.DisplaySequence()->backgroundDefList.size(), 2u);
    EXPECT_EQ(layer.DisplaySequence()->backgroundDefList[1].BackgroundName, "B");
    ASSERT_EQ(layer.InUseLayerObjectList.size(), 2u);
    // A is 1 wide and B 2 wide, with half a unit of room on each side of each.
    EXPECT_FLOAT_EQ(layer.DisplaySequenceWidth(), (1.0f + 1.0f) + (1.5f + 1.5f));
    // The pattern is 5 units long, so 40 units of travel go through it about eight times and wrap
    // the slot index again and again.
    for (float position = 0.0f; position < 40.0f; position += 0.7f) {
        world.Frame(position);
        for (const auto& displayed : layer.DisplayedObjects()) {
            const auto& name = layer.InUseLayerObjectList[static_cast<size_t>(displayed.InUseIndex)]
                                   ->BackgroundLayerObject->Name();
            // rfind with start 0 asks whether the name begins with the template's name. Equality
            // would be too strict, since instances after the first carry a "(Clone)" ending.
            EXPECT_EQ(displayed.displayedInstance->Name().rfind(name, 0), 0u) << "slot and object disagree";
        }
    }
}

// The expected move per frame is autoMoveSpeed × frameTime − scrollSpeed × runnerStep. In the last
// case the runner goes backwards: 0.5 × 0.5 − 1 × (−0.25) = 0.5, so drift and parallax add up. A
// scroll speed of 0 leaves the drift alone, and 0.5 passes on half of the runner's step.
TEST_F(ScrollingBackgroundLayerControllerTest, InstancesMoveByTheirDriftMinusTheParallaxShareOfTheRunsStep) {
    struct Case {
        float scrollSpeed;
        float autoMoveSpeed;
        float runnerStep;
        float frameTime;
        float expectedMove;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 0.5f, 0.02f, 0.0f}, Case{1.0f, 0.0f, 0.5f, 0.02f, -0.5f},
                          Case{0.5f, 0.0f, 0.5f, 0.02f, -0.25f}, Case{0.0f, 0.05f, 0.5f, 1.0f, 0.05f},
                          Case{1.0f, 0.5f, -0.25f, 0.5f, 0.5f}}) {
        // Each case gets a world of its own, so the drift and scroll of one case cannot shift the
        // start of the next.
        BackgroundScene scene;
        auto& layer = scene.AddLayer("Hills", {{"HILL", {}}});
        // With 40 units between centres the neighbours stay far outside the screen. Exactly one
        // hill is displayed, and it moves at most 2 units in four frames, so the pointer taken
        // below keeps naming the same displayed instance.
        Sequence sequence("Hills", "HILL", c.scrollSpeed, 40.0f, 40.0f, CENTRE_TO_CENTRE,
                          scene.scene.Random());
        sequence.AutoMoveSpeed = c.autoMoveSpeed;
        scene.controller->SetDisplaySequence(sequence);
        scene.controller->ResetDisplay(0.0f);
        scene.Frame(0.0f, c.frameTime);
        ASSERT_EQ(layer.DisplayedObjects().size(), 1u);
        Engine::SceneObject& hill = *layer.DisplayedObjects()[0].displayedInstance;
        // Frame takes the runner's absolute position, not a step. Counting from 1 after the frame
        // at 0 makes each call exactly one runnerStep further on.
        for (int frame = 1; frame <= 4; ++frame) {
            const float before = hill.Position().x;
            scene.Frame(c.runnerStep * static_cast<float>(frame), c.frameTime);
            EXPECT_NEAR(hill.Position().x - before, c.expectedMove, 1e-5f)
                << "scroll " << c.scrollSpeed << " drift " << c.autoMoveSpeed << " frame " << frame;
        }
    }
}

TEST_F(ScrollingBackgroundLayerControllerTest,
       AGroundLayerRecyclesOnTheLeftAndAddsOnTheRightAsTheRunnerAdvances) {
    auto& layer = world.AddLayer("Posts", {{"POST", {}}});
    // Posts 4 apart, each 1 wide; the screen reaches ±2.840625.
    Start(MakeSequence("Posts", "POST", 1.0f, 4.0f, CENTRE_TO_CENTRE), 0.0f);
    // The post at 4 has its left edge at 3.5, still outside 2.840625, so the first fill places a
    // single post.
    ASSERT_EQ(BackgroundScene::CoursePositions(layer), (std::vector<float>{0.0f}));
    Engine::SceneObject* first = layer.DisplayedObjects()[0].displayedInstance;

    // The runner's position and the centres expected on screen there. At scroll speed 1 a centre
    // is its course position minus the runner's, so the post at course 4 stands at 3 when the
    // runner is at 1.
    struct Expected {
        float position;
        std::vector<float> screenX;
    };
    // The next post comes in once the next slot's left edge (x + 3.5) is inside the right bound;
    // the first leaves once its right edge is past the left bound.
    const std::vector<Expected> frames = {
        {0.5f, {-0.5f}}, {1.0f, {-1.0f, 3.0f}}, {2.0f, {-2.0f, 2.0f}}, {3.0f, {-3.0f, 1.0f}},
        {3.5f, {0.5f}},  {4.5f, {-0.5f}},       {5.0f, {-1.0f, 3.0f}},
    };
    // At 1.0 the second post's left edge is 4 − 1 − 0.5 = 2.5, so it is added; at 0.5 it was still
    // 3.0. The first post's right edge is −2.5 at 3.0, which is inside, and −3.0 at 3.5, which
    // recycles it. The frames must run in this order, as each one continues from the state the
    // last one left.
    for (const Expected& expected : frames) {
        world.Frame(expected.position);
        std::vector<float> screenX;
        for (const auto& displayed : layer.DisplayedObjects()) {
            screenX.push_back(displayed.displayedInstance->Position().x);
        }
        // Exact float comparison works here because the positions are multiples of 0.5, which
        // binary floats hold without rounding.
        EXPECT_EQ(screenX, expected.screenX) << "runner at " << expected.position;
    }
    // The template serves as the first instance and one clone joins it. A third would mean that a
    // post was made while a recycled one was waiting.
    EXPECT_EQ(layer.AssociatedLayerObjectList[0].InUsePool.size() +
                  layer.AssociatedLayerObjectList[0].AvailablePool.size(),
              2u)
        << "two instances take turns";
    EXPECT_TRUE(std::any_of(layer.DisplayedObjects().begin(), layer.DisplayedObjects().end(),
                            [first](const auto& displayed) { return displayed.displayedInstance == first; }));
}

TEST_F(ScrollingBackgroundLayerControllerTest, InstancesOnlyEverStandBetweenMinXAndMaxX) {
    auto& layer = world.AddLayer("FlagLayer", {{"FLAG", {0, 0.75f, 2.5f}, {2.4f, 2.4f, 1}}});
    Sequence flags = MakeSequence("FlagLayer", "FLAG", 1.0f, 6.0f, CENTRE_TO_CENTRE);
    // The bounds are course positions: 6 to 144 at a pitch of 6 allows 24 flags. The run starts
    // well before the first and ends well past the last, so a flag placed outside either limit
    // would come into view and be recorded.
    flags.MinX = 6.0f;
    flags.MaxX = 6.0f * 24.0f;
    Start(flags, -10.0f);
    std::set<long> seen;
    // The step of 0.25 is far smaller than the screen's width of about 5.68, so no flag can pass
    // between two frames unseen.
    for (float position = -10.0f; position <= 160.0f; position += 0.25f) {
        world.Frame(position);
        for (float course : BackgroundScene::CoursePositions(layer)) {
            // Checking closeness to a whole number first matters, because lround would otherwise
            // turn a misplaced flag into a valid looking entry.
            EXPECT_NEAR(course, std::round(course), 1e-3f);
            seen.insert(std::lround(course));
        }
    }
    std::set<long> expected;
    for (long flag = 1; flag <= 24; ++flag) {
        expected.insert(6 * flag);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(ScrollingBackgroundLayerControllerTest, EndToEndTilesMeetExactlyWithNoRoom) {
    auto& layer = world.AddLayer("BushLayer", {{"BUSHES", {0, 0.2f, 5}, {8, 0.9f, 1}}});
    Start(MakeSequence("BushLayer", "BUSHES", 0.95f, 0.0f, END_TO_END), 0.0f);
    // A tile is 8 wide and the screen about 5.68, so one or two tiles cover it. At scroll speed
    // 0.95 the loop moves the layer by about 28 units, enough for more than three tiles to pass.
    for (float position = 0.0f; position < 30.0f; position += 0.35f) {
        world.Frame(position);
        const auto& displayed = layer.DisplayedObjects();
        const auto& bushes = *layer.InUseLayerObjectList[0];
        // The displayed list runs from left to right, so its front and back must reach past the
        // screen's edges. Together with the seam check below this rules out a gap anywhere in
        // view.
        EXPECT_LE(bushes.GetLeftBound(*displayed.front().displayedInstance), layer.ScreenLeft());
        EXPECT_GE(bushes.GetRightBound(*displayed.back().displayedInstance), layer.ScreenRight());
        for (size_t i = 1; i < displayed.size(); ++i) {
            // The seam is compared with a small tolerance because the instances' positions are the
            // result of many rounded float steps.
            EXPECT_NEAR(bushes.GetRightBound(*displayed[i - 1].displayedInstance),
                        bushes.GetLeftBound(*displayed[i].displayedInstance), 1e-4f);
        }
    }
}

TEST_F(ScrollingBackgroundLayerControllerTest, ALoneInstanceIsKeptAsTheAnchorEvenOffScreen) {
    auto& layer = world.AddLayer("Posts", {{"POST", {}}});
    Sequence single = MakeSequence("Posts", "POST", 1.0f, 4.0f, CENTRE_TO_CENTRE);
    // Equal limits allow exactly one position, so no second post can come in when the first has
    // left the screen.
    single.MinX = 0.0f;
    single.MaxX = 0.0f;
    Start(single, 0.0f);
    ASSERT_EQ(layer.DisplayedObjects().size(), 1u);
    Engine::SceneObject* post = layer.DisplayedObjects()[0].displayedInstance;
    // The post ends up at −50, far beyond the left bound of −2.840625. With another post displayed
    // it would be recycled; as the last one it stays and goes on moving, so the layer still knows
    // where its pattern stands.
    world.Frame(50.0f);
    ASSERT_EQ(layer.DisplayedObjects().size(), 1u);
    EXPECT_EQ(layer.DisplayedObjects()[0].displayedInstance, post);
    EXPECT_FLOAT_EQ(post->Position().x, -50.0f);
}

TEST_F(ScrollingBackgroundLayerControllerTest, AJumpRecyclesEverythingOffScreenAndRefillsAroundTheRunner) {
    auto& layer = world.AddLayer("Posts", {{"POST", {}}});
    Start(MakeSequence("Posts", "POST", 1.0f, 2.0f, CENTRE_TO_CENTRE), 0.0f);
    ASSERT_GT(layer.DisplayedObjects().size(), 1u);
    // The runner jumps 1001 units in one frame, so the whole old display is off screen at once.
    // The refill must still land on the even positions of the pattern instead of starting afresh
    // at the runner.
    world.Frame(1001.0f);
    const std::vector<float> courses = BackgroundScene::CoursePositions(layer);
    // Relative to the runner these stand at −3, −1, 1 and 3. The outer two still reach into the
    // screen by their half width: 3 − 0.5 = 2.5 is inside 2.840625, while the next post's edge at
    // 4.5 is not.
    EXPECT_EQ(courses, (std::vector<float>{998.0f, 1000.0f, 1002.0f, 1004.0f}));
    for (const auto& displayed : layer.DisplayedObjects()) {
        EXPECT_TRUE(displayed.displayedInstance->ActiveSelf());
    }
}

TEST_F(ScrollingBackgroundLayerControllerTest, TheFirstFillPlacesNothingPastMaxX) {
    auto& layer = world.AddLayer("Posts", {{"A", {}}, {"B", {}}});
    // A at 0, B at 4, and the next A would be at 8, past the pattern's end at 6.
    Sequence pattern = MakeSequence("Posts", "A,B", 1.0f, 4.0f, CENTRE_TO_CENTRE);
    pattern.MinX = 0.0f;
    pattern.MaxX = 6.0f;
    // With the runner at 9, B stands at −5 and is out of view. The A at 8 would stand at −1 in
    // plain sight, so an empty display shows that MaxX held it back.
    Start(pattern, 9.0f);
    EXPECT_TRUE(layer.DisplayedObjects().empty());
    // From 6, B stands at −2 and is visible. The A at 8 would be at 2, also on screen, and is
    // again kept out by the limit.
    world.Frame(6.0f);
    EXPECT_EQ(BackgroundScene::CoursePositions(layer), (std::vector<float>{4.0f}));
}

TEST_F(ScrollingBackgroundLayerControllerTest, APatternWithoutLengthShowsNothingRatherThanFillingForever) {
    auto& layer = world.AddLayer("Posts", {{"POST", {}}});
    // Centre-to-centre spacing with no room gives a pitch of 0. Each further post would stand on
    // the one before, so a loop that adds posts until the right bound is reached would never end.
    Start(MakeSequence("Posts", "POST", 1.0f, 0.0f, CENTRE_TO_CENTRE), 0.0f);
    EXPECT_TRUE(layer.IsActiveLayer());
    EXPECT_TRUE(layer.DisplayedObjects().empty());
}

TEST_F(ScrollingBackgroundLayerControllerTest, AnExternallyManagedLayerNeitherAddsNorRemovesInstances) {
    auto& layer = world.AddLayer("UFOLayer", {{"UFO", {0, 3.6f, 8}, {2, 1.1f, 1}}});
    Sequence ufo = MakeSequence("UFOLayer", "UFO", 1.0f, 0.0f, END_TO_END);
    ufo.ObjectCreationDestructionExternallyManaged = true;
    Start(ufo, 0.0f);
    // Start runs a full frame, yet nothing is placed, because filling is left to the caller on
    // such a layer.
    EXPECT_TRUE(layer.DisplayedObjects().empty());

    auto& saucers = *layer.InUseLayerObjectList[0];
    // The caller takes an instance from the pool and then enters it in the displayed list under
    // slot 0. Both steps are needed: the pool marks it as in use, and the list is what the layer
    // moves.
    layer.AddOjectToDisplayedObjects(saucers.GetAvailableOrCreateInstance(), 0, false);
    layer.AddOjectToDisplayedObjects(saucers.GetAvailableOrCreateInstance(), 0, false);
    // Both saucers end up at −100, far off screen. Using two matters, since a single one would
    // survive on an ordinary layer as well, being the last instance displayed.
    world.Frame(100.0f);
    ASSERT_EQ(layer.DisplayedObjects().size(), 2u);
    EXPECT_FLOAT_EQ(layer.DisplayedObjects()[1].displayedInstance->Position().x, -100.0f);
    EXPECT_EQ(saucers.InUsePool.size(), 2u);
}

TEST_F(ScrollingBackgroundLayerControllerTest,
       DisablingHidesEverythingAndEnablingRefillsWithoutSharingInstances) {
    auto& layer = world.AddLayer("Posts", {{"POST", {}}});
    Start(MakeSequence("Posts", "POST", 1.0f, 2.0f, CENTRE_TO_CENTRE), 0.0f);
    ASSERT_GT(layer.DisplayedObjects().size(), 1u);

    layer.DisableLayer();
    EXPECT_FALSE(layer.IsActiveLayer());
    // Going through the owner's children reaches pooled instances as well as displayed ones, so a
    // post left visible outside the displayed list would be caught.
    for (Engine::SceneObject& post : layer.Owner().Children()) {
        EXPECT_FALSE(post.ActiveSelf()) << post.Name();
    }
    world.Frame(0.5f);
    for (Engine::SceneObject& post : layer.Owner().Children()) {
        EXPECT_FALSE(post.ActiveSelf()) << "a disabled layer does not step";
    }

    layer.EnableLayer();
    world.Frame(1.0f);
    // The runner is at 1 now, so the posts stand at −3, −1, 1 and 3, the same layout a fresh start
    // there would give. Nothing of the display from before the pause may show through.
    EXPECT_EQ(BackgroundScene::CoursePositions(layer), (std::vector<float>{-2.0f, 0.0f, 2.0f, 4.0f}));
    const auto& displayed = layer.DisplayedObjects();
    // A set of pointers shrinks if two displayed entries share one instance, which would happen if
    // disabling put a post into the pool twice.
    std::set<Engine::SceneObject*> distinct;
    for (const auto& each : displayed) {
        distinct.insert(each.displayedInstance);
        EXPECT_TRUE(each.displayedInstance->ActiveSelf());
    }
    EXPECT_EQ(distinct.size(), displayed.size());
    // An in-use pool larger than the display would mean that posts from before the disabling were
    // never handed back.
    EXPECT_EQ(layer.InUseLayerObjectList[0]->InUsePool.size(), displayed.size());
}

} // namespace
