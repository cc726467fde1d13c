// The shipped Quib (assets/scenes/quib.json with assets/animations/quib.json): the parts, labels,
// timers and touch boxes the game finds by name, and the animations the avatar asks for.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/camera/BoxCollider2D.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/AvatarComponentTypes.h"
#include "game/race/PlayerAvatarController.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

using Zintra::PlayerAvatarController;

namespace {

// Counts the object itself and its whole subtree. A lookup by name returns a single object and
// would hide a duplicate.
int CountNamed(const Engine::SceneObject& object, const std::string& name) {
    int count = object.Name() == name ? 1 : 0;
    for (const Engine::SceneObject& child : object.Children()) {
        count += CountNamed(child, name);
    }
    return count;
}

// Loads the puppet anew for each test, so switches and animation states set by one test do not
// reach the next. The pointers refer to objects that belong to the scene.
class Quib : public testing::Test {
protected:
    // Runs once, before the first scene is loaded: the loader needs the component types and the
    // animator its asset folder.
    static void SetUpTestSuite() {
        Engine::DisplayComponentTypes::Register();
        Zintra::AvatarComponentTypes::Register();
        Engine::AnimatorControllerLibrary::SetAssetFolder(TestSupport::AssetDirectory());
    }

    Quib() {
        puppet = Engine::SceneFile::Load(scene, TestSupport::AssetDirectory() / "scenes/quib.json").at(0);
        avatar = puppet->GetComponent<PlayerAvatarController>();
        animator = puppet->GetComponent<Engine::Animator>();
    }

    // Throws instead of returning null, so a missing part fails the test with its name. Parts that
    // are switched off are found too, as StopWatch is.
    Engine::SceneObject& Part(const std::string& name) const {
        Engine::SceneObject* part = puppet->FindDescendant(name);
        if (part == nullptr) {
            throw std::runtime_error("no part " + name);
        }
        return *part;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame(1.0f / 60.0f);
        }
    }

    // Stands before the scene and is therefore already capturing when the constructor loads the
    // file.
    TestSupport::LogCapture log;
    Engine::Scene scene;
    Engine::SceneObject* puppet = nullptr;
    PlayerAvatarController* avatar = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(Quib, EveryPartTheGameSwitchesIsThereOnceWithTheDefaultsShown) {
    EXPECT_EQ(puppet->Name(), "PlayerPuppet");
    ASSERT_NE(avatar, nullptr);
    const struct {
        const char* name;
        bool active;
    } parts[] = {
        {"Headband", true},
        {"Filling", true},
        {"Torso", true},
        {"Eyes", true},
        {"Accessories", true},
        {"Eyewear", true},
        {"TorvishPhone", true},
        {"StopWatch", false},
        {"LabelCherry", true},
        {"LabelQuibTop", true},
        {"LabelBlueberry", false},
        {"LabelChocolate", false},
        {"LabelChocolateTop", false},
        {"LabelPizza", false},
        {"LabelPizzaTop", false},
    };
    for (const auto& part : parts) {
        // Zero would mean a lost part; two would leave it open which one a lookup by name
        // switches.
        EXPECT_EQ(CountNamed(*puppet, part.name), 1) << part.name;
        EXPECT_EQ(Part(part.name).ActiveSelf(), part.active) << part.name;
    }
    for (const char* label : {"LabelCherry", "LabelQuibTop", "LabelPizza"}) {
        EXPECT_NE(Part(label).GetComponent<Engine::WorldText>(), nullptr) << label;
    }
}

TEST_F(Quib, EachTimerCarriesItsOwnTimeLabel) {
    for (const char* timer : {"TorvishPhone", "StopWatch"}) {
        Engine::SceneObject& object = Part(timer);
        // StopWatch is off in the file, so the timer is switched on before its label is looked up.
        object.SetActive(true);
        EXPECT_NE(object.GetComponentInChildren<Engine::WorldText>(), nullptr) << timer;
    }
    // Two different labels show that neither timer has found the other's.
    EXPECT_NE(Part("TorvishPhone").GetComponentInChildren<Engine::WorldText>(),
              Part("StopWatch").GetComponentInChildren<Engine::WorldText>());
}

TEST_F(Quib, TouchBoxesSitOnChildrenOfObjectsNamedLikeTheCustomObjects) {
    const std::set<std::string> customObjects{"Headband", "Filling",     "Eyes",
                                              "Timer",    "Accessories", "Eyewear"};
    const auto boxes = puppet->GetComponentsInChildren<Engine::BoxCollider2D>(true);
    std::set<std::string> touched;
    for (const Engine::BoxCollider2D* box : boxes) {
        const std::string parent = box->Owner().Parent()->Name();
        EXPECT_TRUE(customObjects.contains(parent)) << box->Owner().Path();
        touched.insert(parent);
    }
    // The loop rejects boxes under unexpected parents; this comparison also catches a custom
    // object left without a box. Several boxes under one parent count once.
    EXPECT_EQ(touched, customObjects);
}

TEST_F(Quib, PartsRestWhereTheArtworkExpectsThem) {
    const struct {
        const char* name;
        float x;
        float y;
    } anchors[] = {
        {"Shadow", 0.0f, 0.0f},          {"LegFront", 0.14f, 0.36f},   {"Base", 0.0f, 0.45f},
        {"Filling", 0.0f, 0.74f},        {"Torso", 0.0f, 1.22f},       {"Eyes", 0.10f, 1.18f},
        {"Headband", 0.0f, 1.44f},       {"Accessories", 0.0f, 1.40f}, {"TorvishPhone", 0.98f, 0.92f},
        {"StopWatch", 0.98f, 1.02f},     {"ArmFront", 0.56f, 0.74f},   {"LabelCherry", 0.02f, 0.69f},
        {"LabelQuibTop", -0.42f, 1.27f},
    };
    for (const auto& anchor : anchors) {
        // World positions, so the offsets of the parents are included. No frame has run yet, so no
        // animation has moved the parts.
        const Engine::Vector3 position = Part(anchor.name).Position();
        EXPECT_NEAR(position.x, anchor.x, 1e-4f) << anchor.name;
        EXPECT_NEAR(position.y, anchor.y, 1e-4f) << anchor.name;
    }
}

TEST_F(Quib, AfterTheSpinTheQuibStaysDownUntilItMayGoAgain) {
    avatar->SetRunSpeed(20.0f);
    Run(2);
    avatar->SetIsFalling(true);
    // Keys stay locked while the Quib slides on to its flag, seconds at a time.
    for (int frame = 0; frame < 150; ++frame) {
        Run(1);
        // The first 70 frames, a little over a second, are left for the fall itself. From then on
        // the pose is checked on each frame up to 150, or 2.5 seconds.
        if (frame >= 70) {
            ASSERT_TRUE(avatar->IsSpinningFallAnimationPlaying()) << "frame " << frame;
            // The remainder brings the angle into -180..180: 270 becomes -90 and counts as lying,
            // while 350 becomes -10 and counts as upright.
            const float tilt = std::remainder(Part("Rig").LocalRotation(), 360.0f);
            ASSERT_GT(std::abs(tilt), 60.0f) << "lying, not upright, at frame " << frame;
        }
    }
    avatar->SetIsFalling(false);
    avatar->SetRunSpeed(0.0f);
    Run(30);
    EXPECT_TRUE(animator->IsInState("idle"));
    // Here the same folding lets 359.5 pass as -0.5, within the one degree allowed.
    EXPECT_NEAR(std::remainder(Part("Rig").LocalRotation(), 360.0f), 0.0f, 1.0f) << "up again";
}

TEST_F(Quib, TheAvatarsCallsReachEveryAnimationWithoutAMissingPart) {
    Run(2);
    EXPECT_TRUE(animator->IsInState("idle"));
    avatar->SetRunSpeed(4.5f);
    Run(2);
    EXPECT_TRUE(animator->IsInState("run"));

    avatar->SetIsFalling(true);
    Run(1);
    EXPECT_TRUE(avatar->IsSpinningFallAnimationPlaying());
    // Speed and fall are both cleared after a single frame of falling. The spin still has to play
    // out, and with no speed left it must end in idle, not in the run; 60 frames give it one
    // second.
    avatar->SetRunSpeed(0.0f);
    avatar->SetIsFalling(false);
    Run(60);
    EXPECT_TRUE(animator->IsInState("idle")) << "back on its feet once the spin is over";

    avatar->SetRunSpeed(9.0f);
    avatar->SetIsRaceComplete(true);
    Run(2);
    EXPECT_TRUE(animator->IsInState("run")) << "the finishing run to the last flag";
    // Still above zero, so the stride has to end at a low speed and not just at a standstill, and
    // within one frame.
    avatar->SetRunSpeed(0.5f);
    Run(1);
    EXPECT_TRUE(animator->IsInState("idle")) << "braking at the finish ends the stride";

    avatar->PlayTrophyScreenAnimation();
    // Half a second in, the Rig is high in its hop. The height check below depends on this moment,
    // so a change to the timing of the animation can call for another frame count.
    Run(30);
    EXPECT_TRUE(animator->IsInState("trophy_screen"));
    EXPECT_GT(Part("Rig").LocalPosition().y, 0.9f) << "mid-hop";
    // Compared exactly: the hop may move the Rig inside the puppet, but not the puppet itself.
    EXPECT_EQ(puppet->LocalPosition(), (Engine::Vector3{})) << "the game alone places the puppet";
    // Covers loading and all the animations above. The message is built only on failure, so
    // front() is not called on an empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

} // namespace
