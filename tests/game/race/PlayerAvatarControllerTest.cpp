/*
 * Drives PlayerAvatarController and reads the effect back from the Animator on the same object.
 * The fixture writes a small animation controller to a temporary folder, loads a one-object scene
 * that names it, and keeps pointers to both components. Parameters can be read back as soon as
 * they are set, while the transitions that depend on them are checked after a scene frame has run.
 */
#include "game/race/PlayerAvatarController.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "game/AvatarComponentTypes.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using Zintra::PlayerAvatarController;

namespace {

// The three states and three parameters the avatar relies on, and a run that needs "RunSpeed".
constexpr const char* CONTROLLER = R"({
  "parameters": [ { "name": "RunSpeed", "type": "float" }, { "name": "IsFalling", "type": "bool" },
                  { "name": "IsRaceComplete", "type": "bool" } ],
  "clips": [ { "name": "still", "length": 1 } ],
  "states": [ { "name": "idle", "clip": "still" }, { "name": "run", "clip": "still" },
              { "name": "spinning_fall", "clip": "still", "loop": false },
              { "name": "trophy_screen", "clip": "still" } ],
  "transitions": [
    { "from": "any", "to": "spinning_fall", "conditions": [ { "parameter": "IsFalling", "is": true } ] },
    { "from": "spinning_fall", "to": "idle", "conditions": [ { "parameter": "IsFalling", "is": false } ] },
    { "from": "idle", "to": "run", "conditions": [ { "parameter": "RunSpeed", "greater": 0.01 } ] }
  ]
})";

class Avatar : public testing::Test {
protected:
    // Runs before the first fixture is built, because the constructor loads a scene that names
    // these component types.
    static void SetUpTestSuite() { Zintra::AvatarComponentTypes::Register(); }

    Avatar() {
        const auto file = folder.Path() / "avatar.json";
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the scene that points to it is loaded.
        std::ofstream(file) << CONTROLLER;
        Engine::SceneFile::LoadText(scene,
                                    R"({"objects": [{"name": "PlayerPuppet", "components": [
                                      {"type": "Animator", "controller": ")" +
                                        file.string() + R"("},
                                      {"type": "PlayerAvatarController", "animator": "PlayerPuppet"}]}]})",
                                    "quib.json");
        avatar = scene.Find("PlayerPuppet")->GetComponent<PlayerAvatarController>();
        animator = scene.Find("PlayerPuppet")->GetComponent<Engine::Animator>();
    }

    TestSupport::TempDirectory folder;
    Engine::Scene scene;
    PlayerAvatarController* avatar = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(Avatar, RunSpeedSetsTheParameterAndThePlaybackSpeed) {
    struct Case {
        float runspeed;
        float playback;
    };
    // From 4 to 18 the playback is the run speed divided by 4, so 10 gives 2.5; zero and negative
    // speeds play at 1. At 18.5 the expected value is 4, not 4.625. The parameter receives the run
    // speed unchanged, even -3.
    const Case cases[] = {{0.0f, 1.0f},  {4.0f, 1.0f},  {10.0f, 2.5f},
                          {18.0f, 4.5f}, {18.5f, 4.0f}, {-3.0f, 1.0f}};
    for (const Case& c : cases) {
        avatar->SetRunSpeed(c.runspeed);
        EXPECT_FLOAT_EQ(animator->speed, c.playback) << "run speed " << c.runspeed;
        EXPECT_EQ(animator->GetFloat("RunSpeed"), c.runspeed);
    }
}

TEST_F(Avatar, TheFlagsReachTheControllerAndTheFallIsSeen) {
    avatar->SetIsRaceComplete(true);
    EXPECT_TRUE(animator->GetBool("IsRaceComplete"));
    avatar->SetIsRaceComplete(false);
    EXPECT_FALSE(animator->GetBool("IsRaceComplete"));

    EXPECT_FALSE(avatar->IsSpinningFallAnimationPlaying());
    avatar->SetIsFalling(true);
    scene.RunFrame(0.1f);
    EXPECT_TRUE(avatar->IsSpinningFallAnimationPlaying());
    avatar->SetIsFalling(false);
    scene.RunFrame(0.1f);
    EXPECT_FALSE(avatar->IsSpinningFallAnimationPlaying());
    // RunSpeed is still 0, under the 0.01 that idle-to-run needs, so the avatar stays in idle.
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(Avatar, PlayIdleRestartsOnlyWhenNotAlreadyIdle) {
    scene.RunFrame(0.25f);
    avatar->PlayIdleAnimation();
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f) << "the idle cycle carries on";

    avatar->SetRunSpeed(6.0f);
    scene.RunFrame(0.1f);
    ASSERT_TRUE(animator->IsInState("run"));
    // No frame runs before the checks, so the switch to idle has to be immediate and begin at time
    // 0.
    avatar->PlayIdleAnimation();
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
}

// Unlike idle, a repeated call restarts the state: half a second into a one-second clip, the time
// goes back to 0. No transition leads to trophy_screen, so the call has to enter it directly.
TEST_F(Avatar, TheTrophyAnimationStartsFromItsBeginning) {
    avatar->PlayTrophyScreenAnimation();
    scene.RunFrame(0.5f);
    avatar->PlayTrophyScreenAnimation();
    EXPECT_TRUE(animator->IsInState("trophy_screen"));
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
}

} // namespace
