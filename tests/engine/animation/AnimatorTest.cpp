/*
 * Plays one small controller on a puppet of three nested objects and checks the pose it leaves on
 * them against values worked out from the clips' keys. The Animators fixture builds the scene in
 * code; its tests steer the animator through parameters or Play and advance it frame by frame. A
 * frame that takes a transition only enters the new state at time 0, so the frame counts include
 * one for entering, while Play enters at once. The AnimatorFiles fixture loads scene text instead
 * and checks what a controller file may contain and how a bad one is reported.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationComponentTypes.h"
#include "engine/animation/AnimatorControllerError.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using testing::HasSubstr;

namespace {

// A puppet with a bobbing idle, a walk whose pace follows "Speed" (half of it, at most 2), and a
// one-second fall that plays once and leaves only after it has finished and the flag is cleared.
// Leaving the walk and the fall blends into the idle pose.
constexpr const char* CONTROLLER = R"({
  "parameters": [ { "name": "Speed", "type": "float" }, { "name": "IsFalling", "type": "bool" } ],
  "clips": [
    { "name": "bob", "length": 1, "tracks": [
      { "path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 1], [1, 0]] },
      { "path": "Body/Arm", "property": "sprite", "keys": [[0, "open"], [0.5, "shut"]] } ] },
    { "name": "swing", "length": 1, "tracks": [
      { "path": "Body/Arm", "property": "rotation", "keys": [[0, 0], [1, 90]] } ] },
    { "name": "tumble", "length": 1, "tracks": [
      { "path": "Body", "property": "rotation", "keys": [[0, 0], [1, -360]] },
      { "path": "Body", "property": "scale.x", "keys": [[0, 1], [1, 3]] } ] }
  ],
  "states": [
    { "name": "idle", "clip": "bob" },
    { "name": "walk", "clip": "swing", "speedParameter": { "name": "Speed", "scale": 0.5, "max": 2 } },
    { "name": "fall", "clip": "tumble", "loop": false }
  ],
  "transitions": [
    { "from": "any", "to": "fall", "conditions": [ { "parameter": "IsFalling", "is": true } ] },
    { "from": "fall", "to": "idle", "exitTime": 1, "duration": 0.2,
      "conditions": [ { "parameter": "IsFalling", "is": false } ] },
    { "from": "idle", "to": "walk", "conditions": [ { "parameter": "Speed", "greater": 0.1 } ] },
    { "from": "walk", "to": "idle", "duration": 0.4, "conditions": [ { "parameter": "Speed", "less": 0.1 } ] }
  ]
})";

// The rest pose is chosen to differ from what the clips write: the arm rests at 10 degrees and
// shows "rest", so a value put back to rest cannot be mistaken for a zero or a key.
class Animators : public testing::Test {
protected:
    Animators() {
        WriteFile("puppet.json", CONTROLLER);
        SceneObject& puppet = scene.CreateObject("Puppet");
        // Hidden while it is built, so that the animator first becomes active with its controller
        // path set and the children its tracks name in place.
        puppet.SetActive(false);
        body = &scene.CreateObject("Body", &puppet);
        arm = &scene.CreateObject("Arm", body);
        arm->SetLocalRotation(10.0f);
        armSprite = &arm->AddComponent<SpriteRenderer>();
        armSprite->sprite = "rest";
        animator = &puppet.AddComponent<Animator>();
        animator->controller = (folder.Path() / "puppet.json").string();
        puppet.SetActive(true);
    }

    void WriteFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder.Path() / name) << text;
    }

    // Frames of a tenth of a second; floats add up to within a hair.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame(0.1f);
        }
    }

    // Declared before the scene and so destroyed after it: the controller file exists for as long
    // as the animators do.
    TestSupport::TempDirectory folder;
    Scene scene;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    SpriteRenderer* armSprite = nullptr;
    Animator* animator = nullptr;
};

// Room for the error of adding up 0.1f, which a float cannot hold exactly. Some angle checks allow
// more, as the error grows with the size of the value.
constexpr float NEAR = 1e-4f;

TEST_F(Animators, StartInTheFirstStateWithTheDefaultParameters) {
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_FALSE(animator->IsInState("walk"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator->GetBool("IsFalling"));
}

// A pool's template, hidden until a race shows it, has its controller read before then.
TEST_F(Animators, LoadedAheadWhileHiddenItPlaysAsOneLoadedWhenShownWithoutReadingItsFileAgain) {
    // A copy of its own, so that it can be deleted below while the twin still reads puppet.json
    // when it is shown.
    WriteFile("ahead.json", CONTROLLER);
    const auto hiddenPuppet = [this](const std::string& controller) -> SceneObject& {
        SceneObject& puppet = scene.CreateObject("Hidden");
        puppet.SetActive(false);
        // The idle state has no rotation track, so these 5 degrees must survive playing; they show
        // that the rest pose was taken from this object.
        scene.CreateObject("Body", &puppet).SetLocalRotation(5.0f);
        puppet.AddComponent<Animator>().controller = (folder.Path() / controller).string();
        return puppet;
    };
    SceneObject& ahead = hiddenPuppet("ahead.json");
    SceneObject& onShowing = hiddenPuppet("puppet.json");
    ahead.GetComponent<Animator>()->LoadAhead();
    EXPECT_EQ(ahead.GetComponent<Animator>()->CurrentStateName(), "idle");
    // From here on a second read of the file would fail.
    std::filesystem::remove(folder.Path() / "ahead.json");
    // Time spent hidden must not count, or the puppet would run 0.3 s ahead of its twin.
    Run(3);
    ahead.SetActive(true);
    onShowing.SetActive(true);
    for (int frame = 0; frame < 7; ++frame) {
        Run(1);
        const SceneObject* body = ahead.FindChild("Body");
        const SceneObject* twin = onShowing.FindChild("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->LocalPosition().y, twin->LocalPosition().y, NEAR) << "frame " << frame;
        EXPECT_EQ(body->LocalRotation(), 5.0f);
    }
    // Two puppets that both stood still would also agree in the loop. After 0.7 s the bob is at 1
    // - 0.2 / 0.5 = 0.6.
    EXPECT_GT(ahead.FindChild("Body")->LocalPosition().y, 0.1f) << "it moved";
}

TEST_F(Animators, ParametersDriveTheTransitions) {
    Run(1);
    animator->SetFloat("Speed", 2.0f);
    Run(1);
    EXPECT_EQ(animator->CurrentStateName(), "walk");
    EXPECT_EQ(animator->GetFloat("Speed"), 2.0f);

    animator->SetBool("IsFalling", true);
    Run(1);
    EXPECT_EQ(animator->CurrentStateName(), "fall");
    // IsFalling is still set, so the transition from any state would match on each of these
    // frames. Re-entering would keep the time at 0 instead of letting it reach 0.3.
    Run(3);
    EXPECT_EQ(animator->CurrentStateName(), "fall")
        << "a transition from any state never re-enters its target";
    EXPECT_NEAR(animator->NormalizedTime(), 0.3f, NEAR);

    animator->SetBool("IsFalling", false);
    // Takes the fall from 0.3 to 0.6. The condition to leave holds already, but the exit time of 1
    // is reached only by the four frames after these.
    Run(3);
    EXPECT_EQ(animator->CurrentStateName(), "fall") << "the fall plays to its end before leaving";
    Run(4);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    // This frame falls within the 0.2 s blend out of the fall, so a transition can be taken while
    // another is still blending.
    Run(1);
    EXPECT_EQ(animator->CurrentStateName(), "walk") << "Speed is still above the threshold";
    animator->SetFloat("Speed", 0.0f);
    Run(1);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

TEST_F(Animators, PlayStartsAStateFromItsBeginningEvenWhenItIsCurrent) {
    Run(3);
    EXPECT_NEAR(animator->NormalizedTime(), 0.3f, NEAR);
    animator->Play("idle");
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    Run(1);
    // The bob rises from 0 to 1 in 0.5 s, so 0.1 s after the restart it is at 0.2; without the
    // restart it would be at 0.8.
    EXPECT_NEAR(body->LocalPosition().y, 0.2f, NEAR);

    animator->Play("fall");
    EXPECT_EQ(animator->CurrentStateName(), "fall");
    // IsFalling was never set, yet the fall stays, because its way out also needs the exit time.
    // 0.2 s of a turn of -360 degrees in 1 s is -72.
    Run(2);
    EXPECT_NEAR(body->LocalRotation(), -72.0f, 1e-2f);
}

TEST_F(Animators, LoopingClipsWrapAndClampedClipsHoldTheirLastPose) {
    Run(15);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_NEAR(body->LocalPosition().y, 1.0f, NEAR) << "1.5 s into a 1 s loop is its middle";

    animator->SetBool("IsFalling", true);
    // One frame to enter and 15 to play: 1.5 s of a 1 s clip that does not loop, so rotation and
    // scale stay at their last keys instead of starting over.
    Run(16);
    EXPECT_EQ(animator->CurrentStateName(), "fall") << "the exit waits for IsFalling to clear";
    EXPECT_NEAR(body->LocalRotation(), -360.0f, NEAR);
    EXPECT_NEAR(body->LocalScale().x, 3.0f, NEAR);
}

TEST_F(Animators, ValuesAStateDoesNotAnimateReturnToTheirRestPose) {
    animator->Play("fall");
    Run(5);
    // Halfway from 1 to 3.
    EXPECT_NEAR(body->LocalScale().x, 2.0f, NEAR);
    EXPECT_NEAR(arm->LocalRotation(), 10.0f, NEAR) << "the fall does not move the arm";

    // Play does not blend, so one frame is enough for the fall's rotation and scale to be back at
    // rest, and exact comparison works.
    animator->Play("idle");
    Run(1);
    EXPECT_EQ(body->LocalRotation(), 0.0f);
    EXPECT_EQ(body->LocalScale().x, 1.0f);
    EXPECT_EQ(arm->LocalRotation(), 10.0f);
}

TEST_F(Animators, ATransitionWithADurationBlendsFromThePoseItLeft) {
    animator->SetFloat("Speed", 2.0f);
    // One frame enters the walk and five play it. Speed 2 × 0.5 gives a pace of 1, so the arm is
    // at 0.5 of 90 degrees.
    Run(6);
    ASSERT_EQ(animator->CurrentStateName(), "walk");
    EXPECT_NEAR(arm->LocalRotation(), 45.0f, 1e-3f);

    animator->SetFloat("Speed", 0.0f);
    Run(1);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_NEAR(arm->LocalRotation(), 45.0f, 1e-3f) << "the blend starts where the walk left the arm";
    // 0.2 s of the 0.4 s blend gives a weight of 0.5. The arm goes to its rest angle, as idle does
    // not rotate it: halfway from 45 to 10 is 27.5. The bob itself has reached 0.4 by now, and
    // half of that shows.
    Run(2);
    EXPECT_NEAR(arm->LocalRotation(), 45.0f + (10.0f - 45.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(body->LocalPosition().y, 0.4f * 0.5f, 1e-4f) << "the idle's own motion blends in too";
    Run(2);
    EXPECT_NEAR(arm->LocalRotation(), 10.0f, 1e-3f);

    // Enters the walk and leaves it again, so that a blend into idle has just begun when Play is
    // called. Speed goes back to 2 first, which gives the walk a pace of 1 and keeps it from being
    // left at once; 0.1 s of it then puts the arm at 9 degrees.
    animator->SetFloat("Speed", 2.0f);
    Run(1);
    animator->SetFloat("Speed", 0.0f);
    Run(1);
    animator->SetFloat("Speed", 2.0f);
    animator->Play("walk");
    Run(1);
    EXPECT_NEAR(arm->LocalRotation(), 9.0f, 1e-3f) << "Play cuts at once, even in the middle of a blend";
}

TEST_F(Animators, BlendingRotationsTakesTheShortWayRound) {
    animator->SetBool("IsFalling", true);
    // Enters the fall and plays 1.1 s, past its end, so the body holds -360 and the exit time is
    // met when the flag clears.
    Run(12);
    animator->SetBool("IsFalling", false);
    Run(1);
    ASSERT_EQ(animator->CurrentStateName(), "idle");
    // Halfway through the 0.2 s blend. -360 and the rest angle 0 are the same direction, so there
    // is nothing to turn; blending the plain numbers would give -180 here.
    Run(1);
    EXPECT_NEAR(body->LocalRotation(), -360.0f, 1e-3f) << "a whole turn settles without unwinding";
    // Once the blend is over the value is exactly the rest angle, no longer its equal a whole turn
    // away.
    Run(2);
    EXPECT_EQ(body->LocalRotation(), 0.0f);
}

TEST_F(Animators, SpriteKeysSwitchTheSpriteAndAreLeftAloneByOtherStates) {
    Run(1);
    EXPECT_EQ(armSprite->sprite, "open");
    // 0.6 s in, past the key at 0.5. Sprites hold the last key passed, since there is nothing
    // between two names.
    Run(5);
    EXPECT_EQ(armSprite->sprite, "shut");
    animator->Play("fall");
    // Set after Play, so a state without a sprite track must keep it. Numbers go back to their
    // rest value in such a state; a sprite does not go back to "rest".
    armSprite->sprite = "chosen";
    Run(2);
    EXPECT_EQ(armSprite->sprite, "chosen");
}

TEST_F(Animators, PlaybackSpeedAndTheSpeedParameterScaleTheStatesTime) {
    // The clip advances by frame time × speed × min(parameter × 0.5, 2). In the last case that is
    // 0.5 s × 0.5 × 2 = 0.5 of the swing, or 45 degrees.
    struct Case {
        float speed;
        float parameter;
        float expectedAngle; // after 0.5 s of a 90-degree swing over 1 s
    };
    const Case cases[] = {
        {1.0f, 2.0f, 45.0f},  // parameter 2 × 0.5 = 1
        {2.0f, 2.0f, 90.0f},  // twice as fast
        {1.0f, 1.0f, 22.5f},  // half the pace
        {1.0f, 10.0f, 90.0f}, // capped at 2: 1 s of clip, the end of the loop's first lap
        {0.5f, 4.0f, 45.0f},
    };
    for (const Case& c : cases) {
        animator->speed = c.speed;
        animator->SetFloat("Speed", c.parameter);
        // Starts each case from time 0, whatever the one before left. The parameters all stay
        // above 0.1, so the walk is not left during the measurement.
        animator->Play("walk");
        scene.RunFrame(0.25f);
        scene.RunFrame(0.25f);
        // Worked out from the normalized time, which is expected to read 1 at the end of the first
        // lap, not 0.
        EXPECT_NEAR(animator->NormalizedTime() * 90.0f, c.expectedAngle, 1e-3f)
            << "speed " << c.speed << ", parameter " << c.parameter;
    }
}

TEST_F(Animators, ATimeScaleOfZeroFreezesThePose) {
    Run(2);
    const float y = body->LocalPosition().y;
    scene.Time().SetTimeScale(0.0f);
    Run(10);
    // Exact, as ten frames of no time must not move the pose at all.
    EXPECT_EQ(body->LocalPosition().y, y);
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, NEAR);
    scene.Time().SetTimeScale(0.5f);
    // Two frames at half scale add 0.1 s to the 0.2 s from before the freeze.
    Run(2);
    EXPECT_NEAR(animator->NormalizedTime(), 0.3f, NEAR);
}

TEST_F(Animators, UnknownNamesAreReportedAndIgnored) {
    TestSupport::LogCapture log;
    // The name exists but belongs to a bool; a parameter of another type counts as unknown and
    // keeps its value.
    animator->SetFloat("IsFalling", 3.0f);
    animator->SetBool("Jumping", true);
    animator->Play("dance");
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_FALSE(animator->GetBool("IsFalling"));
    EXPECT_TRUE(log.Contains("Animator: Puppet has no float parameter \"IsFalling\""));
    EXPECT_TRUE(log.Contains("Animator: Puppet has no bool parameter \"Jumping\""));
    EXPECT_TRUE(log.Contains("Animator: Puppet has no state \"dance\""));
}

TEST_F(Animators, AMissingChildIsReportedOnceAndTheRestStillPlays) {
    // Hidden before its first frame, so that the animator starts from time 0 when it is shown
    // without the arm.
    animator->Owner().SetActive(false);
    scene.Destroy(*arm);
    Run(1);
    TestSupport::LogCapture log;
    animator->Owner().SetActive(true);
    SceneObject& copy = scene.Instantiate(animator->Owner());
    Run(8);
    // Two tracks name the arm, one of them in the walk, which never plays here: missing children
    // are reported for all clips and not again on later frames.
    EXPECT_EQ(log.Lines().size(), 4u) << "the arm's rotation and sprite, once for each of the two animators";
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("has no child \"Body/Arm\""));
    // At 0.8 s the bob is on its way down: 1 - 0.3 / 0.5 = 0.4.
    EXPECT_NEAR(copy.FindChild("Body")->LocalPosition().y, 0.4f, NEAR) << "the copy animates its own body";
    EXPECT_NEAR(body->LocalPosition().y, 0.4f, NEAR);
}

class AnimatorFiles : public testing::Test {
protected:
    // Scene text names components by strings such as "Animator", so the types are registered once
    // before the first load.
    static void SetUpTestSuite() {
        AnimationComponentTypes::Register();
        DisplayComponentTypes::Register();
    }

    // Loads a scene whose animator names the file; returns the error's message, or "" when it loads.
    std::string LoadWith(const std::string& controllerText) {
        // The running number gives each controller its own file, and a test can work out the name
        // from files after the call.
        const auto file = folder.Path() / ("controller" + std::to_string(++files) + ".json");
        std::ofstream(file) << controllerText;
        return LoadNaming(file.string());
    }

    // The path goes into the JSON as it is, so it must hold no quotes or backslashes. Only the
    // controller's own error is caught; another exception fails the test.
    std::string LoadNaming(const std::string& file) {
        try {
            SceneFile::LoadText(scene,
                                R"({"objects": [{"name": "Puppet", "components": [
                                    {"type": "Animator", "controller": ")" +
                                    file + R"(", "speed": 1.5}]}]})",
                                "puppet-scene.json");
        } catch (const AnimatorControllerError& error) {
            EXPECT_EQ(error.File(), file);
            return error.what();
        }
        return "";
    }

    TestSupport::TempDirectory folder;
    Scene scene;
    int files = 0;
};

TEST_F(AnimatorFiles, ASceneFileSetsTheControllerAndSpeed) {
    // This puppet has no Body or Arm. Missing children do not stop the load, unlike a fault in the
    // controller file.
    EXPECT_EQ(LoadWith(CONTROLLER), "");
    const auto* animator = scene.Find("Puppet")->GetComponent<Animator>();
    EXPECT_EQ(animator->speed, 1.5f);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

TEST_F(AnimatorFiles, ABrokenControllerFileIsAnErrorNamingTheFileAndTheFault) {
    const auto missing = (folder.Path() / "missing.json").string();
    EXPECT_EQ(LoadNaming(missing), "animation controller " + missing + ": cannot be read");

    struct Case {
        std::string text;
        std::string fault;
    };
    // A valid clip without tracks, shared by cases whose fault lies in the states or transitions.
    const std::string clip = R"("clips": [{"name": "c", "length": 1}])";
    const Case cases[] = {
        {"{ not json", "does not parse"},
        {R"({"states": []})", "states: expected a list of at least one state"},
        {"{" + clip + R"(, "states": [{"name": "a", "clip": "d"}]})", "state \"a\" names no clip \"d\""},
        {"{" + clip + R"(, "states": [{"name": "a", "clip": "c"}], "transitions": [{"from": "a", "to": "b",
           "exitTime": 1}]})",
         "transition to names no state \"b\""},
        {R"({"parameters": [{"name": "p", "type": "bool"}],)" + clip +
             R"(, "states": [{"name": "a", "clip": "c"}], "transitions": [{"from": "a", "to": "a",
           "conditions": [{"parameter": "p", "greater": 1}]}]})",
         "a bool parameter is tested with \"is\""},
        {R"({"clips": [{"name": "c", "length": 1, "tracks": [{"path": "x", "property": "colour", "keys": [[0, 1]]}]}],
           "states": [{"name": "a", "clip": "c"}]})",
         "unknown property \"colour\""},
        {R"({"clips": [{"name": "c", "length": 1, "tracks": [{"path": "x", "property": "rotation",
           "keys": [[1, 0], [0, 1]]}]}], "states": [{"name": "a", "clip": "c"}]})",
         "times must not decrease"},
        {"{" + clip + R"(, "states": [{"name": "a", "clip": "c", "sped": 2}]})", "unknown field \"sped\""},
    };
    for (const Case& c : cases) {
        const std::string message = LoadWith(c.text);
        // Must come after LoadWith, which raises files. Had the controller loaded, the message
        // would be empty and both checks would fail.
        EXPECT_THAT(message, HasSubstr("controller" + std::to_string(files) + ".json: ")) << c.text;
        EXPECT_THAT(message, HasSubstr(c.fault)) << c.text;
    }
}

} // namespace
