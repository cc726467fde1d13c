/*
 * Checks which lifecycle calls a component receives and in what order, from waking through frames
 * to destruction. HookRecorder components write entries such as "parent.Awake" to one shared log,
 * and Take returns that log and empties it, so each check sees only what happened since the last
 * Take. HookAction adds callbacks to some hooks, so a test can create or destroy objects in the
 * middle of a frame.
 */
#include "tests/engine/scene/HookRecorder.h"

#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using Engine::Scene;
using Engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;
using TestSupport::HookRecorder;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// Runs a callback from one hook, after recording it like HookRecorder does.
class HookAction : public HookRecorder {
public:
    // Each callback gets the component itself, so it can reach the scene or replace itself without
    // capturing anything. One left empty is skipped.
    std::function<void(HookAction&)> onStart;
    std::function<void(HookAction&)> onUpdate;
    std::function<void(HookAction&)> onDestroy;

protected:
    void Start() override {
        // Recording comes before the callback, so the log shows the hook ahead of whatever the
        // callback causes.
        HookRecorder::Start();
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        HookRecorder::Update();
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDestroy() override {
        HookRecorder::OnDestroy();
        if (onDestroy) {
            onDestroy(*this);
        }
    }
};

class ComponentHooks : public testing::Test {
protected:
    // The log is static and outlives a test, so entries left by an earlier one are thrown away
    // first.
    void SetUp() override { HookRecorder::Take(); }
    Scene scene;
};
} // namespace

TEST_F(ComponentHooks, ActivationSendsAwakeAndOnEnableParentFirstAndStartOnceBeforeUpdate) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("child", &parent);
    // The child gets its component before the parent does, so the parent-first order below must
    // come from the hierarchy and not from the order of adding.
    child.AddComponent<HookRecorder>();
    parent.AddComponent<HookRecorder>();
    EXPECT_THAT(HookRecorder::Take(), IsEmpty()) << "nothing wakes on an inactive object";

    parent.SetActive(true);
    EXPECT_THAT(HookRecorder::Take(),
                ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));

    // The starts form a pass of their own: every Start is sent before the first Update, not
    // component by component.
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(),
                ElementsAre("parent.Start", "child.Start", "parent.Update", "child.Update"));
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("parent.Update", "child.Update"));

    parent.SetActive(false);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("parent.OnDisable", "child.OnDisable"));
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), IsEmpty());

    parent.SetActive(true);
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(),
                ElementsAre("parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update"))
        << "Awake and Start are sent once in a component's life";
}

TEST_F(ComponentHooks, ADisabledComponentIsAwakeButNotEnabledStartedOrUpdated) {
    SceneObject& object = scene.CreateObject("object");
    object.SetActive(false);
    auto& recorder = object.AddComponent<HookRecorder>();
    // The component is disabled before it has ever woken, so activating the object sends Awake but
    // holds back OnEnable and Start until it is enabled.
    recorder.SetEnabled(false);
    object.SetActive(true);
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("object.Awake"));

    recorder.SetEnabled(true);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("object.OnEnable"));
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("object.Start", "object.Update"));
}

TEST_F(ComponentHooks, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
    auto& recorder = scene.CreateObject("object").AddComponent<HookRecorder>();
    // The component woke and was enabled when it was added, so OnDisable follows here. Its Start
    // is still owed and comes on the first frame after it is enabled again.
    recorder.SetEnabled(false);
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("object.Awake", "object.OnEnable", "object.OnDisable"));
    recorder.SetEnabled(true);
    scene.RunFrame(FRAME);
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(),
                ElementsAre("object.OnEnable", "object.Start", "object.Update", "object.Update"));
}

TEST_F(ComponentHooks, AnObjectCreatedInUpdateWakesAtOnceAndStartsBeforeItsFirstUpdateNextFrame) {
    auto& spawner = scene.CreateObject("spawner").AddComponent<HookAction>();
    spawner.onUpdate = [](HookAction& self) {
        self.GetScene().CreateObject("spawned").AddComponent<HookRecorder>();
        // Clearing the callback limits it to one spawn, so the second frame shows just the new
        // object's Start and the two updates.
        self.onUpdate = nullptr;
    };
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("spawner.Awake", "spawner.OnEnable", "spawner.Start",
                                                  "spawner.Update", "spawned.Awake", "spawned.OnEnable"));
    // The start pass precedes all updates, so spawned.Start comes ahead of spawner.Update although
    // the spawner is older.
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("spawned.Start", "spawner.Update", "spawned.Update"));
}

TEST_F(ComponentHooks, AnObjectCreatedInStartStartsAndUpdatesInTheSameFrame) {
    auto& spawner = scene.CreateObject("spawner").AddComponent<HookAction>();
    // The object appears while the start pass is running. That pass has to pick up the newcomer
    // too, so that its Start comes before its Update in this frame.
    spawner.onStart = [](HookAction& self) {
        self.GetScene().CreateObject("spawned").AddComponent<HookRecorder>();
    };
    HookRecorder::Take();
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("spawner.Start", "spawned.Awake", "spawned.OnEnable",
                                                  "spawned.Start", "spawner.Update", "spawned.Update"));
}

TEST_F(ComponentHooks, DestroyWaitsForTheEndOfTheFrameAndSendsDisableThenDestroyOnce) {
    SceneObject& victim = scene.CreateObject("victim");
    victim.AddComponent<HookRecorder>();
    scene.CreateObject("victimChild", &victim).AddComponent<HookRecorder>();
    auto& killer = scene.CreateObject("killer").AddComponent<HookAction>();
    scene.RunFrame(FRAME);
    HookRecorder::Take();

    killer.onUpdate = [&victim](HookAction& self) {
        // The requests overlap: the parent, a child that would go with it anyway, and the parent
        // again. Each hook must still be sent once.
        self.GetScene().Destroy(victim);
        self.GetScene().Destroy(*victim.FindChild("victimChild"));
        self.GetScene().Destroy(victim);
        EXPECT_EQ(self.GetScene().Find("victim"), &victim) << "still there until the frame ends";
    };
    scene.RunFrame(FRAME);
    // The whole subtree is disabled before any part of it is destroyed, so no OnDestroy runs while
    // a relative is still enabled.
    EXPECT_THAT(HookRecorder::Take(),
                ElementsAre("victim.Update", "victimChild.Update", "killer.Update", "victim.OnDisable",
                            "victimChild.OnDisable", "victim.OnDestroy", "victimChild.OnDestroy"));
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(ComponentHooks, DestroyingAComponentKeepsItsObject) {
    SceneObject& object = scene.CreateObject("object");
    auto& first = object.AddComponent<HookRecorder>();
    auto& second = object.AddComponent<HookAction>();
    scene.RunFrame(FRAME);
    HookRecorder::Take();

    scene.Destroy(first);
    scene.RunFrame(FRAME);
    // Both components log under their object's name. Both update, then only the first is disabled
    // and destroyed.
    EXPECT_THAT(HookRecorder::Take(),
                ElementsAre("object.Update", "object.Update", "object.OnDisable", "object.OnDestroy"));
    ASSERT_EQ(object.Components().size(), 1u);
    // The survivor keeps its address, so references to it stay valid when a component beside it is
    // removed.
    EXPECT_EQ(&object.Components()[0], &second);
}

TEST_F(ComponentHooks, DestroyRequestedInsideOnDestroyRunsInTheSameFrame) {
    SceneObject& other = scene.CreateObject("other");
    other.AddComponent<HookRecorder>();
    auto& first = scene.CreateObject("first").AddComponent<HookAction>();
    // This request arrives while the scene is already destroying things at the end of the frame,
    // so that step must go on until no requests are left.
    first.onDestroy = [&other](HookAction& self) { self.GetScene().Destroy(other); };
    scene.RunFrame(FRAME);
    HookRecorder::Take();

    scene.Destroy(first.Owner());
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("other.Update", "first.Update", "first.OnDisable",
                                                  "first.OnDestroy", "other.OnDisable", "other.OnDestroy"));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(ComponentHooks, AComponentDestroyedBeforeAFrameStillLivesThroughThatFrame) {
    auto& recorder = scene.CreateObject("object").AddComponent<HookRecorder>();
    // The request comes before Start was sent. Start and one Update still follow, because
    // destruction waits until the updates are done.
    scene.Destroy(recorder);
    scene.RunFrame(FRAME);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("object.Awake", "object.OnEnable", "object.Start",
                                                  "object.Update", "object.OnDisable", "object.OnDestroy"));
}

TEST_F(ComponentHooks, PauseAndQuitReachActiveEnabledComponentsOnly) {
    scene.CreateObject("active").AddComponent<HookRecorder>();
    scene.CreateObject("disabled").AddComponent<HookRecorder>().SetEnabled(false);
    SceneObject& inactive = scene.CreateObject("inactive");
    inactive.AddComponent<HookRecorder>();
    // Of the three, only "active" is both enabled and on an active object; the others fail one
    // condition each.
    inactive.SetActive(false);
    HookRecorder::Take();

    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    scene.SendApplicationQuit();
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("active.Pause", "active.Resume", "active.Quit"));
}

TEST_F(ComponentHooks, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& mover = scene.CreateObject("mover");
    mover.AddComponent<HookRecorder>();
    HookRecorder::Take();

    // Only the place in the hierarchy changes, not the mover's own active flag. Both hooks are
    // sent within SetParent, as no frame runs here.
    mover.SetParent(&hidden);
    EXPECT_FALSE(mover.ActiveInHierarchy());
    mover.SetParent(nullptr);
    EXPECT_THAT(HookRecorder::Take(), ElementsAre("mover.OnDisable", "mover.OnEnable"));
}

TEST(SceneLifetime, DestroyingTheSceneDisablesThenDestroysEverything) {
    HookRecorder::Take();
    {
        Scene scene;
        SceneObject& parent = scene.CreateObject("parent");
        parent.AddComponent<HookRecorder>();
        scene.CreateObject("child", &parent).AddComponent<HookRecorder>();
        // Drops the entries from waking, so that only those from the scene's destructor, which
        // runs at the closing brace, are left to check.
        HookRecorder::Take();
    }
    EXPECT_THAT(HookRecorder::Take(),
                ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
}
