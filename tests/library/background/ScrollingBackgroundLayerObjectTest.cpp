/*
 * Checks how a template is measured and how its instances are pooled. Building the object measures
 * the template with its descendants, records where it stood, hides it and puts it into the
 * available pool. Taking an instance moves it to the in-use pool and recycling moves it back, so
 * an instance belongs to one of the two pools at a time.
 */
#include "library/background/ScrollingBackgroundLayerObject.h"

#include "engine/scene/Scene.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerObject;

class ScrollingBackgroundLayerObjectTest : public ::testing::Test {
protected:
    // The template is placed under the layer before the object is built, because its position and
    // scale are read in the constructor.
    Engine::SceneObject& MakeTemplate(Engine::Vector3 position, Engine::Vector3 scale) {
        Engine::SceneObject& made = scene.CreateObject("FLAG", &layer);
        made.SetLocalPosition(position);
        made.SetLocalScale(scale);
        return made;
    }

    Engine::Scene scene;
    // Members are initialised in the order they are declared, so scene has to stay above this
    // reference, which is created from it.
    Engine::SceneObject& layer = scene.CreateObject("FlagLayer");
};

TEST_F(ScrollingBackgroundLayerObjectTest, MeasuresTheTemplateAndItsDescendantsAsScaledUnitSquares) {
    Engine::SceneObject& flag = MakeTemplate({10.0f, 1.0f, 2.5f}, {2.0f, 3.0f, 1.0f});
    // Children are measured by their local scale at their world position.
    Engine::SceneObject& pennant = scene.CreateObject("Pennant", &flag);
    pennant.SetPosition({13.0f, 1.0f, 2.5f});
    pennant.SetLocalScale({1.0f, 1.0f, 1.0f});

    ScrollingBackgroundLayerObject object(flag);
    // Edges are relative to the template's centre at 10. The flag covers 9 to 11 and the pennant
    // 12.5 to 13.5, which gives −1 and 3.5. If the parent's scale of 2 counted for the pennant, it
    // would reach 14 and the right edge would be 4.
    EXPECT_FLOAT_EQ(object.LeftEdge, -1.0f);
    EXPECT_FLOAT_EQ(object.RightEdge, 3.5f);
    EXPECT_FLOAT_EQ(object.Width, 4.5f);
    // The pennant is 1 high at the same y as the flag, so it lies within the flag's height of 3
    // and adds nothing.
    EXPECT_FLOAT_EQ(object.Height, 3.0f);
    EXPECT_EQ(object.OriginalPosition, (Engine::Vector3{10.0f, 1.0f, 2.5f}));
    EXPECT_EQ(object.OriginalScale, (Engine::Vector3{2.0f, 3.0f, 1.0f}));
}

TEST_F(ScrollingBackgroundLayerObjectTest, AChildTwoUnitsRightReachesTheRightEdge) {
    Engine::SceneObject& flag = MakeTemplate({0.0f, 0.0f, 0.0f}, Engine::Vector3::One());
    // The child is a unit square centred at 2, so its right side lies at 2.5.
    scene.CreateObject("Child", &flag).SetLocalPosition({2.0f, 0.0f, 0.0f});
    ScrollingBackgroundLayerObject object(flag);
    EXPECT_GE(object.RightEdge, 2.5f);
    EXPECT_FLOAT_EQ(object.LeftEdge, -0.5f);
}

TEST_F(ScrollingBackgroundLayerObjectTest, TheHiddenTemplateIsThePoolsFirstInstance) {
    Engine::SceneObject& flag = MakeTemplate({4.0f, 0.75f, 2.5f}, Engine::Vector3::One());
    ScrollingBackgroundLayerObject object(flag);
    EXPECT_FALSE(flag.ActiveSelf());
    ASSERT_EQ(object.AvailablePool.size(), 1u);

    // Moving the template after it was measured shows that a taken instance is put back at the
    // recorded position instead of staying where it last stood.
    flag.SetPosition({-3.0f, 9.0f, 0.0f});
    Engine::SceneObject& first = object.GetAvailableOrCreateInstance();
    EXPECT_EQ(&first, &flag);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Position(), object.OriginalPosition);

    // The pool is empty now, so a clone has to be made. It must get the same parent and start
    // position as the template, or it would not line up with the other instances.
    Engine::SceneObject& second = object.GetAvailableOrCreateInstance();
    EXPECT_NE(&second, &flag);
    EXPECT_EQ(second.Name(), "FLAG(Clone)");
    EXPECT_EQ(second.Parent(), &layer);
    EXPECT_TRUE(second.ActiveSelf());
    EXPECT_EQ(second.Position(), object.OriginalPosition);
    EXPECT_EQ(object.InUsePool, (std::vector<Engine::SceneObject*>{&first, &second}));
    EXPECT_TRUE(object.AvailablePool.empty());
    // The bounds are the instance's x plus the measured edges: 4 − 0.5 and 4 + 0.5.
    EXPECT_FLOAT_EQ(object.GetLeftBound(second), 3.5f);
    EXPECT_FLOAT_EQ(object.GetRightBound(second), 4.5f);
}

TEST_F(ScrollingBackgroundLayerObjectTest, RecycledInstancesAreReusedBeforeNewOnesAreMade) {
    ScrollingBackgroundLayerObject object(MakeTemplate({}, Engine::Vector3::One()));
    Engine::SceneObject& first = object.GetAvailableOrCreateInstance();
    Engine::SceneObject& second = object.GetAvailableOrCreateInstance();
    object.Recycle(first);
    // Hiding is left out on purpose of the test: callers that need a recycled instance to vanish
    // have to use RecycleAll or DeactivateAllLayerObjects.
    EXPECT_TRUE(first.ActiveSelf()) << "a recycled instance is off screen and left as it is";
    EXPECT_EQ(&object.GetAvailableOrCreateInstance(), &first);
    object.Recycle(second);
    EXPECT_EQ(&object.GetAvailableOrCreateInstance(), &second);
    // Four requests were served by two objects, the template and one clone.
    EXPECT_EQ(layer.ChildCount(), 2);
}

TEST_F(ScrollingBackgroundLayerObjectTest, RecyclingAnInstanceTwiceLogsAndChangesNothing) {
    ScrollingBackgroundLayerObject object(MakeTemplate({}, Engine::Vector3::One()));
    Engine::SceneObject& first = object.GetAvailableOrCreateInstance();
    Engine::SceneObject& second = object.GetAvailableOrCreateInstance();
    TestSupport::LogCapture log;
    object.Recycle(first);
    EXPECT_TRUE(log.Lines().empty());
    // The pools are copied, not referenced, so the comparison below sees a change made by the
    // second call. A second entry in the available pool would later hand one instance to two
    // places.
    const auto available = object.AvailablePool;
    const auto inUse = object.InUsePool;

    object.Recycle(first);
    EXPECT_TRUE(
        log.Contains("There is a bug, this should not have happened.   Object to be recycled should be in "
                     "the InUsePool. Game Object: FLAG"));
    EXPECT_EQ(object.AvailablePool, available);
    EXPECT_EQ(object.InUsePool, inUse);
    EXPECT_EQ(object.InUsePool, (std::vector<Engine::SceneObject*>{&second}));
}

TEST_F(ScrollingBackgroundLayerObjectTest, RecycleAllHidesInUseInstancesAndDeactivateAllHidesEveryInstance) {
    ScrollingBackgroundLayerObject object(MakeTemplate({}, Engine::Vector3::One()));
    Engine::SceneObject& first = object.GetAvailableOrCreateInstance();
    Engine::SceneObject& second = object.GetAvailableOrCreateInstance();
    object.Recycle(first);

    object.RecycleAll();
    EXPECT_TRUE(object.InUsePool.empty());
    EXPECT_EQ(object.AvailablePool.size(), 2u);
    // The second instance was still in use and gets hidden, while the first was already available
    // and keeps the state it was recycled in.
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_TRUE(first.ActiveSelf()) << "RecycleAll only hides instances that were in use";

    // This covers the available pool too, and it changes visibility without moving instances
    // between pools.
    object.DeactivateAllLayerObjects();
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(object.AvailablePool.size(), 2u);
}

} // namespace
