/*
 * Drives a controller and its layers in small test scenes, checking which layers each call reaches
 * and what state it leaves them in. A layer is given its pattern by name, ResetDisplay empties it
 * and moves it to a position, and frames then fill it again. The order matters for the random
 * numbers too: a pattern is built from the scene's generator, which the reset afterwards puts back
 * to a fixed seed.
 */
#include "library/background/ScrollingBackgroundController.h"

#include "engine/core/Random.h"
#include "tests/common/BackgroundScene.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController;
using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerController;
using Sequence = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;
using TestSupport::BackgroundScene;

// Counts the hooks a layer receives.
class RecordingLayer : public ScrollingBackgroundLayerController {
public:
    int resets = 0;
    int sequencesSet = 0;
    int objectsAdded = 0;
    int updatesCompleted = 0;
    int awakes = 0;

protected:
    // The counters stand in for real reactions to the hooks, so a test can tell whether a call
    // reached this layer and how often.
    void OnResetLayer() override { ++resets; }
    void OnDisplaySequenceSet() override { ++sequencesSet; }
    void OnObjectAddedToScene(
        const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundDisplayedLayerObject&) override {
        ++objectsAdded;
    }
    void OnUpdateComplete() override { ++updatesCompleted; }
    void OnAwake() override { ++awakes; }
};

class ScrollingBackgroundControllerTest : public ::testing::Test {
protected:
    // With the default room, least and greatest are both 2, so objects stand exactly 2 apart from
    // centre to centre and positions can be worked out by hand. Different limits make the spacing
    // random.
    Sequence MakeSequence(const std::string& layer, const std::string& names, float minRoom = 2.0f,
                          float maxRoom = 2.0f) {
        return Sequence(layer, names, 1.0f, minRoom, maxRoom, Sequence::SPACINGTYPE_PERIODIC_CENTERTOCENTER,
                        world.scene.Random());
    }

    BackgroundScene world;
};

TEST(ScrollingBackgroundControllerInstanceTest, AMissingControllerIsLoggedAndThrown) {
    Engine::Scene scene;
    TestSupport::LogCapture log;
    // Caught by hand instead of with EXPECT_THROW, because the message is checked as well as the
    // type.
    try {
        ScrollingBackgroundController::Instance(scene);
        FAIL() << "no controller in the scene";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ScrollingBackgroundController instance does not exist.");
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
}

TEST(ScrollingBackgroundControllerInstanceTest, EachSceneFindsItsOwnControllerAndForgetsADestroyedOne) {
    BackgroundScene first;
    BackgroundScene second;
    EXPECT_EQ(&ScrollingBackgroundController::Instance(first.scene), first.controller);
    EXPECT_EQ(&ScrollingBackgroundController::Instance(second.scene), second.controller);
    // Asks for the first scene again after the second, so a single remembered controller shared by
    // all scenes would be noticed.
    EXPECT_EQ(&ScrollingBackgroundController::Instance(first.scene), first.controller);

    first.scene.Destroy(first.controller->Owner());
    // The frame lets the destruction be carried out before the lookup is tried again.
    first.scene.RunFrame(0.02f);
    // Takes in the error that a failed lookup logs, as the test above shows.
    TestSupport::LogCapture log;
    EXPECT_THROW(ScrollingBackgroundController::Instance(first.scene), std::runtime_error);
}

TEST_F(ScrollingBackgroundControllerTest, SequencesGoOnlyToLayersOfTheirNameAndLookupsFindTheFirst) {
    auto& hills = world.AddLayer<RecordingLayer>("Hills", {{"HILL", {}}});
    auto& trees = world.AddLayer<RecordingLayer>("Trees", {{"TREE", {}}});
    // Adding the layer has already woken it, once, before any pattern is set.
    EXPECT_EQ(hills.awakes, 1);
    TestSupport::LogCapture log;

    world.controller->SetDisplaySequence(MakeSequence("Trees", "TREE"));
    // No layer is called Clouds, so this pattern goes nowhere: the counts below stay at 0 and 1,
    // and the lookup gives null.
    world.controller->SetDisplaySequence(MakeSequence("Clouds", "CLOUD1"));
    EXPECT_EQ(hills.sequencesSet, 0);
    EXPECT_EQ(trees.sequencesSet, 1);
    EXPECT_TRUE(log.Lines().empty()) << "an unknown layer name is not an error";

    EXPECT_EQ(world.controller->GetLayerController("Trees"), &trees);
    EXPECT_EQ(world.controller->GetLayerController("Clouds"), nullptr);
}

TEST_F(ScrollingBackgroundControllerTest, PositionAndSpeedReachEveryLayer) {
    auto& hills = world.AddLayer("Hills", {{"HILL", {}}});
    auto& trees = world.AddLayer("Trees", {{"TREE", {}}});
    // The values are handed on at once; no frame is run before the layers are asked for them.
    world.controller->SetPositionAndSpeed(12.5f, 3.0f);
    for (const auto* layer : {&hills, &trees}) {
        EXPECT_EQ(layer->CurrentPosition(), 12.5f);
        EXPECT_EQ(layer->CurrentSpeed(), 3.0f);
    }
}

TEST_F(ScrollingBackgroundControllerTest, ResetReseedsRecyclesAndMovesEveryLayerToThePosition) {
    auto& posts = world.AddLayer<RecordingLayer>("Posts", {{"POST", {}}});
    world.controller->SetDisplaySequence(MakeSequence("Posts", "POST"));
    world.controller->ResetDisplay(0.0f);
    // Twenty frames, from 0 to 9.5, put objects on display, so that the second reset has something
    // to recycle.
    for (float position = 0.0f; position < 10.0f; position += 0.5f) {
        world.Frame(position);
    }
    ASSERT_FALSE(posts.DisplayedObjects().empty());

    world.controller->ResetDisplay(-1.4f);
    // One reset for each of the two ResetDisplay calls; the frames between them cause none.
    EXPECT_EQ(posts.resets, 2);
    EXPECT_TRUE(posts.DisplayedObjects().empty());
    // Recycled posts remain children of the layer for later use, so they must be switched off
    // rather than gone.
    for (const Engine::SceneObject& post : posts.Owner().Children()) {
        EXPECT_FALSE(post.ActiveSelf());
    }
    EXPECT_EQ(posts.CurrentPosition(), -1.4f);
    EXPECT_EQ(world.controller->CurrentPosition(), -1.4f);
    // The reset seeds the scene's generator with 5 and draws nothing afterwards, so its next value
    // equals the first one of a fresh generator with that seed.
    Engine::Random reseeded(5);
    EXPECT_EQ(world.scene.Random().Value(), reseeded.Value());

    // No movement is owed for the jump back: the refill stands where the pattern says.
    world.Frame(-1.4f);
    // Spacing is fixed at 2, so the posts stand on multiples of 2 around -1.4. Had the jump from
    // 9.5 been scrolled as movement, they would be off these places.
    EXPECT_EQ(BackgroundScene::CoursePositions(posts), (std::vector<float>{-4.0f, -2.0f, 0.0f}));
    EXPECT_GT(posts.updatesCompleted, 0);
    EXPECT_GT(posts.objectsAdded, 0);
}

TEST_F(ScrollingBackgroundControllerTest, TwoResetsWithNoDrawsBetweenGiveTheSameRoom) {
    auto& trees = world.AddLayer("Trees", {{"A", {}}, {"B", {}}, {"C", {}}});
    auto layOut = [&] {
        // The pattern draws its rooms before ResetDisplay reseeds. The first layout thus uses the
        // generator as the scene started it, while the second and third each start from the seed
        // the previous reset left.
        world.controller->SetDisplaySequence(MakeSequence("Trees", "A,B,C", 1.0f, 2.0f));
        world.controller->ResetDisplay(0.0f);
        world.Frame(0.0f);
        return BackgroundScene::CoursePositions(trees);
    };
    const std::vector<float> first = layOut();
    const std::vector<float> second = layOut();
    const std::vector<float> third = layOut();
    // The positions are compared exactly, which also shows that the frame in each layout drew no
    // random number: one draw would have shifted the third layout's rooms.
    EXPECT_EQ(second, third);
    EXPECT_NE(first, second) << "the first layout drew from the clock-seeded generator";
}

TEST_F(ScrollingBackgroundControllerTest, SwitchingAllLayersAndTheEasterEggLayers) {
    auto& road = world.AddLayer("Road", {{"ROAD", {}}});
    auto& ufo = world.AddLayer("UFOLayer", {{"UFO", {}}});
    auto& bears = world.AddLayer("BearLayer", {{"BEAR", {}}});
    world.controller->SetDisplaySequence(MakeSequence("Road", "ROAD"));
    for (const char* egg : {"UFOLayer", "BearLayer"}) {
        // The bear layer's pattern names no template of its layer.
        Sequence sequence = MakeSequence(egg, std::string(egg) == "UFOLayer" ? "UFO" : "NOBEAR");
        // The mark belongs to the sequence, and a layer becomes an egg layer by receiving it, so
        // it is set before the sequence is handed over.
        sequence.isEasterEgg = true;
        TestSupport::LogCapture log;
        world.controller->SetDisplaySequence(sequence);
    }
    world.controller->DisableAllLayers();
    EXPECT_FALSE(road.IsActiveLayer());
    EXPECT_FALSE(ufo.IsActiveLayer());

    // Everything is off at this point, so whatever is active afterwards was switched on by this
    // call alone.
    world.controller->EnableAllEasterEggLayers();
    EXPECT_FALSE(road.IsActiveLayer()) << "not an egg layer";
    EXPECT_TRUE(ufo.IsActiveLayer());
    EXPECT_FALSE(bears.IsActiveLayer()) << "an egg layer whose pattern matched nothing stays off";

    world.controller->EnableAllLayers();
    EXPECT_TRUE(road.IsActiveLayer());
    // The reverse check: with the layers on, only the egg layers may go off and the road has to
    // stay.
    world.controller->DisableAllEasterEggLayers();
    EXPECT_TRUE(road.IsActiveLayer());
    EXPECT_FALSE(ufo.IsActiveLayer());
    EXPECT_FALSE(bears.IsActiveLayer());
}

TEST_F(ScrollingBackgroundControllerTest, RecycleAllEmptiesEveryLayer) {
    auto& road = world.AddLayer("Road", {{"ROAD", {}}});
    auto& posts = world.AddLayer("Posts", {{"POST", {}}});
    world.controller->SetDisplaySequence(MakeSequence("Road", "ROAD"));
    world.controller->SetDisplaySequence(MakeSequence("Posts", "POST"));
    world.controller->ResetDisplay(0.0f);
    world.Frame(0.0f);
    world.controller->RecycleAllLayerObjects();
    for (const auto* layer : {&road, &posts}) {
        EXPECT_TRUE(layer->DisplayedObjects().empty());
        // An object in use is held in two places, the layer's displayed list and its template's
        // pool, and recycling must clear both. An entry left in the pool could never be handed out
        // again.
        EXPECT_TRUE(layer->AssociatedLayerObjectList[0].InUsePool.empty());
    }
}

TEST_F(ScrollingBackgroundControllerTest, ADestroyedLayerLeavesTheControllersList) {
    auto& road = world.AddLayer("Road", {{"ROAD", {}}});
    auto& posts = world.AddLayer("Posts", {{"POST", {}}});
    world.scene.Destroy(road.Owner());
    // The destroyed layer is out of the controller's list once this frame has run.
    world.Frame(0.0f);
    EXPECT_EQ(world.controller->LayerControllers(), (std::vector<BackgroundScene::Layer*>{&posts}));
    // Both calls go through the whole list of layers, so a pointer left behind to the destroyed
    // road would be used here.
    world.controller->ResetDisplay(3.0f);
    world.controller->SetPositionAndSpeed(4.0f, 1.0f);
    EXPECT_EQ(world.controller->GetLayerController("Road"), nullptr);
}

} // namespace
