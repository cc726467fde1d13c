/*
 * Checks Scene::Instantiate by copying a small hierarchy and comparing the copy with what it was
 * made from. The fixture puts Enemy under World, Gun under Enemy and Player at the root, then
 * fills Enemy's Targeting with pointers to itself, to its child and to objects outside its
 * subtree. The tests look at the copy's name and place, at which pointers are redirected, at which
 * hooks run, and at a copy that has to fail.
 */
#include "tests/engine/scene/HookRecorder.h"

#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;
using testing::ElementsAre;
using TestSupport::HookRecorder;

namespace {
class Targeting : public Component {
public:
    float speed = 1.0f;
    std::string label;
    SceneObject* self = nullptr;
    SceneObject* part = nullptr;
    SceneObject* outside = nullptr;
    Targeting* peer = nullptr;
    std::vector<SceneObject*> parts;
    // Runtime state: not in the field table, so a copy starts from the default.
    int hits = 0;
    // What the fields were when Awake ran.
    SceneObject* partAtAwake = nullptr;

    void DescribeFields(FieldVisitor& fields) override {
        fields.Field("speed", speed);
        fields.Field("label", label);
        fields.Reference("self", self);
        fields.Reference("part", part);
        fields.Reference("outside", outside);
        fields.Reference("peer", peer);
        fields.Reference("parts", parts);
    }

protected:
    void Awake() override { partAtAwake = part; }
};

// Has no default constructor, so a copy cannot create one without inventing a value for the int.
class NeedsArgument : public Component {
public:
    explicit NeedsArgument(int) {}
};

class Instantiating : public testing::Test {
protected:
    Instantiating() {
        world.AddComponent<Targeting>();
        gun.SetLocalPosition({1.0f, 2.0f, 0.0f});
        auto& gunTargeting = gun.AddComponent<Targeting>();
        // Not null, because Enemy's Targeting was added in the member initialiser, which runs
        // before this body.
        auto& targeting = *enemy.GetComponent<Targeting>();
        targeting.speed = 4.5f;
        targeting.label = "enemy";
        targeting.self = &enemy;
        targeting.part = &gun;
        targeting.outside = &player;
        targeting.peer = &gunTargeting;
        // Mixes a pointer into Enemy's subtree, one out of it and a null, so a single list covers
        // the three cases.
        targeting.parts = {&gun, &player, nullptr};
        targeting.hits = 3;
        gunTargeting.peer = world.GetComponent<Targeting>();
    }

    // Members are initialised in declaration order: scene must come first because the others
    // create objects in it, and each parent must stand above its child.
    Scene scene;
    SceneObject& world = scene.CreateObject("World");
    SceneObject& enemy = [this]() -> SceneObject& {
        SceneObject& made = scene.CreateObject("Enemy", &world);
        made.AddComponent<Targeting>();
        return made;
    }();
    SceneObject& gun = scene.CreateObject("Gun", &enemy);
    SceneObject& player = scene.CreateObject("Player");
};
} // namespace

TEST_F(Instantiating, TheCopyIsNamedWithCloneAndPlacedLastUnderTheOriginalsParent) {
    // Takes index 1 after Enemy at 0, so index 2 for the copy shows that it goes to the end and
    // not next to its original.
    scene.CreateObject("Later", &world);
    SceneObject& copy = scene.Instantiate(enemy);
    EXPECT_EQ(copy.Name(), "Enemy(Clone)");
    EXPECT_EQ(copy.Parent(), &world);
    EXPECT_EQ(copy.SiblingIndex(), 2);
    ASSERT_EQ(copy.ChildCount(), 1);
    EXPECT_EQ(copy.Child(0).Name(), "Gun") << "only the copy's root is renamed";
    EXPECT_EQ(copy.Child(0).LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));

    SceneObject& underPlayer = scene.Instantiate(enemy, &player);
    EXPECT_EQ(underPlayer.Parent(), &player);
    EXPECT_EQ(scene.Instantiate(world).Parent(), nullptr) << "a root's copy is a root";
}

TEST_F(Instantiating, ReferencesIntoTheCopyPointAtTheCopiesAndOthersStay) {
    SceneObject& copy = scene.Instantiate(enemy);
    SceneObject& copiedGun = copy.Child(0);
    const auto& targeting = *copy.GetComponent<Targeting>();
    EXPECT_EQ(targeting.speed, 4.5f);
    EXPECT_EQ(targeting.label, "enemy");
    EXPECT_EQ(targeting.self, &copy);
    EXPECT_EQ(targeting.part, &copiedGun);
    EXPECT_EQ(targeting.outside, &player);
    EXPECT_EQ(targeting.peer, copiedGun.GetComponent<Targeting>());
    EXPECT_THAT(targeting.parts, ElementsAre(&copiedGun, &player, nullptr));
    EXPECT_EQ(targeting.hits, 0) << "runtime state starts from the class default";
    // World is outside the copied subtree, so the copied Gun keeps pointing at the original
    // World's component.
    EXPECT_EQ(copiedGun.GetComponent<Targeting>()->peer, world.GetComponent<Targeting>());
    EXPECT_EQ(targeting.partAtAwake, &copiedGun) << "Awake runs after every field is copied";

    EXPECT_EQ(enemy.GetComponent<Targeting>()->part, &gun) << "the original is untouched";
}

TEST_F(Instantiating, ACopiedComponentReturnsTheCopysMatchingComponent) {
    auto& second = enemy.AddComponent<Targeting>();
    second.label = "second";
    Targeting& copied = scene.Instantiate(second, &player);
    EXPECT_EQ(copied.label, "second");
    // second is the component at index 1 of Enemy, after the Targeting from the fixture, so the
    // result must be matched by position and not be the first of its type.
    EXPECT_EQ(&copied.Owner().Components()[1], &copied);
    EXPECT_EQ(copied.Owner().Parent(), &player);
}

TEST_F(Instantiating, ACopyOfAnInactiveTemplateStaysAsleepUntilActivated) {
    // The log is static and outlives a test, so entries from earlier tests are dropped first.
    HookRecorder::Take();
    SceneObject& templateObject = scene.CreateObject("Template");
    templateObject.AddComponent<HookRecorder>();
    scene.CreateObject("Part", &templateObject).AddComponent<HookRecorder>();
    templateObject.SetActive(false);
    // Drops what building and deactivating the template logged, so the checks below see only the
    // copy's hooks.
    HookRecorder::Take();

    SceneObject& copy = scene.Instantiate(templateObject);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(HookRecorder::Take().empty());
    copy.SetActive(true);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("Template(Clone).Awake", "Template(Clone).OnEnable",
                                                  "Part.Awake", "Part.OnEnable"));
}

TEST_F(Instantiating, AComponentThatCannotBeMadeWithoutArgumentsFailsBeforeAnythingIsBuilt) {
    // The component sits on Gun, a child of the copied object, so the failure must be found below
    // the root of the copy as well.
    gun.AddComponent<NeedsArgument>(7);
    const size_t childrenBefore = world.ChildCount();
    EXPECT_THROW(scene.Instantiate(enemy), std::logic_error);
    EXPECT_EQ(world.ChildCount(), childrenBefore);
}
