/*
 * Drives ZintraController through a race scene and checks its state after start-up, a reset, a
 * pause, the back key and the choice of a race. Tests feed the scene typed digits, key presses or
 * application events, run frames so that the effects take hold, then read the controller, the
 * scene objects and the saved file. Saving is checked by loading the data folder through a second
 * preferences manager, so a value counts only once it has reached the disk.
 */
#include "game/ZintraController.h"

#include "engine/rendering/WorldText.h"
#include "engine/ui/Button.h"
#include "game/background/UFOLayerController.h"
#include "game/race/PiDigits.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/background/ScrollingBackgroundLayerController.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"

#include "tests/common/LogCapture.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/game/RaceTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

using Zintra::GameStateEnum;
using Zintra::ZintraController;

class ControllerStates : public testing::Test {
protected:
    Zintra::UFOLayerController& Ufo() const {
        return *world.Object("UFOLayer").GetComponent<Zintra::UFOLayerController>();
    }

    // Plain copies of the compared fields, which outlive the manager and the preferences object
    // that end with Saved().
    struct SavedCounters {
        std::int64_t launchCount;
        std::int64_t launchedCountSinceRatingRequest;
        bool IsNotFirstGameLaunch;
        int NumTrainingSessions;
    };

    // The player's record as saved on disk, read by a manager of its own.
    SavedCounters Saved() const {
        Orvalis::Persistence::PreferencesManager reader(
            true, Orvalis::Serialization::PersistentDataFolder(world.data.Path()),
            Orvalis::Persistence::PreferencesKeys::FromSettings(
                Engine::Settings::Load(TestSupport::AssetDirectory() / "settings.json", "")));
        Zintra::ZintraPlayerPreferences prefs(0);
        // Registration comes before LoadPreferences, which fills the registered object. With
        // nothing on disk yet prefs keeps its defaults, so a launch count of 0 can be read before
        // the first save.
        reader.RegisterGamePreference(ZintraController::PREFERENCES_KEY, prefs);
        reader.LoadPreferences();
        return {prefs.launchCount, prefs.launchedCountSinceRatingRequest, prefs.IsNotFirstGameLaunch,
                prefs.NumTrainingSessions};
    }

    // Declared before game, because members are initialised in declaration order and game binds to
    // the controller that world holds.
    TestSupport::RaceTestScene world;
    ZintraController& game = *world.controller;
};

TEST_F(ControllerStates, InstanceIsTheScenesControllerAndAMissingOneIsASetUpError) {
    EXPECT_EQ(&ZintraController::Instance(world.scene), &game);
    // The error needs a scene without a controller. The other scene's controller is destroyed too,
    // so that no leftover instance can answer for the empty scene.
    Engine::Scene empty;
    world.scene.Destroy(game.Owner());
    world.Frame();
    try {
        (void)ZintraController::Instance(empty);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ZintraController instance does not exist.");
    }
}

TEST_F(ControllerStates, StartUpCountsTheLaunchMarksTheFirstLaunchAndShowsTheTitleScreen) {
    EXPECT_EQ(game.GameState(), GameStateEnum::MainMenu);
    // Written once the first frame is on screen, the next frame, not before it is drawn.
    EXPECT_EQ(Saved().launchCount, 0);
    world.Frame();
    const SavedCounters saved = Saved();
    EXPECT_EQ(saved.launchCount, 1);
    EXPECT_EQ(saved.launchedCountSinceRatingRequest, 1);
    // The flag is saved already set, so the next start on this folder no longer counts as the
    // first.
    EXPECT_TRUE(saved.IsNotFirstGameLaunch);
    EXPECT_TRUE(world.Object("Canvas/TitleScreenPanel").ActiveSelf());
    EXPECT_FALSE(world.Object("Canvas/GameUIPanel").ActiveSelf());
    EXPECT_FALSE(world.Object("PiDisplay").ActiveSelf());
}

TEST_F(ControllerStates, TheTitleScreenJogsAtFourAndAHalfWithTheEasterEggsOff) {
    EXPECT_EQ(game.CurrentRaceLength(), Zintra::PiDigits::MaxPiDigits);
    EXPECT_FALSE(Ufo().IsActiveLayer());
    // Measures the distance covered in 60 frames, about 4.5 units, from wherever the jog has got
    // to by now.
    const float start = game.CurrentPlayerPosition();
    world.Frames(60);
    EXPECT_NEAR(game.CurrentPlayerPosition() - start, 4.5f, 0.1f);
    auto& background =
        Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController::Instance(world.scene);
    EXPECT_FLOAT_EQ(background.CurrentPosition(), game.CurrentPlayerPosition());
}

TEST_F(ControllerStates, GameResetStartsTheRaceOverWithTheEasterEggsOn) {
    // Builds up a state to clear: 31415 gives five right digits, then 0 is wrong because 9 comes
    // next, which starts a fall. The frames and the pause add elapsed time and one more flag to
    // undo.
    world.StartRace(25);
    world.Type("31415");
    world.Key('0');
    world.Frames(20);
    game.SetGamePaused(true);

    game.GameReset(25);
    EXPECT_FLOAT_EQ(game.CurrentPlayerPosition(), -1.4f);
    EXPECT_EQ(game.CurrentPiDigit(), 1);
    EXPECT_EQ(game.CurrentRaceFinishLine(), 25);
    for (int counter : {game.TotalCorrectInputs(), game.ErrorCount(), game.CurrentSequenceLength(),
                        game.LargestCorrectSequence()}) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_FLOAT_EQ(game.CurrentRunSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(game.ElapsedRaceTime(), 0.0f);
    EXPECT_FALSE(game.IsFalling());
    EXPECT_FALSE(game.TimerStarted());
    EXPECT_FALSE(game.GamePaused());
    EXPECT_FALSE(game.RaceIsComplete());
    EXPECT_EQ(world.PiText(), "");
    EXPECT_EQ(game.TimerText->Text(), "00:00.00");
    EXPECT_TRUE(world.Object("Canvas/GameUIPanel/Key3").GetComponent<Engine::Button>()->Interactable());
    // Of these three routines only the run speed one runs right after a reset. A fall or timer
    // routine left from the old race would go on changing the new one.
    EXPECT_TRUE(game.IsRoutineRunning(ZintraController::RUN_SPEED_ROUTINE));
    EXPECT_FALSE(game.IsRoutineRunning(ZintraController::FALLING_MONITOR_ROUTINE));
    EXPECT_FALSE(game.IsRoutineRunning(ZintraController::DISPLAY_TIMER_ROUTINE));
    EXPECT_TRUE(Ufo().IsActiveLayer());
    world.Type("314");
    EXPECT_EQ(Ufo().currentCorrectSequence, 3) << "the race feeds the streak to the surprise layers";
    // Resets once more so that the final count of 1 can come only from the single 3 typed at the
    // end, not from the 314 above.
    game.GameReset(25);
    EXPECT_TRUE(world.Object("Canvas/GameUIPanel").ActiveSelf());
    EXPECT_TRUE(world.Object("PiDisplay").ActiveSelf());
    EXPECT_TRUE(world.Object("TimerDisplay").ActiveSelf());
    EXPECT_FALSE(world.Object("Canvas/TitleScreenPanel").ActiveSelf());

    // The routines of the earlier race are gone: the fall no longer locks the pad.
    world.Frames(120);
    world.Key('3');
    EXPECT_EQ(game.TotalCorrectInputs(), 1);
}

TEST_F(ControllerStates, AResetWithNoLengthRunsTheWholePiStore) {
    // Zero means no chosen length, so the finish line falls back to the number of digits in the
    // store.
    world.StartRace(0);
    EXPECT_EQ(game.CurrentRaceFinishLine(), Zintra::PiDigits::MaxPiDigits);
}

TEST_F(ControllerStates, APauseDuringARaceShowsThePausePanelOnceAndEveryPauseSaves) {
    auto& manager = Orvalis::UserInterface::PanelSystem::UserInterfaceManager::Instance(world.scene);
    // The scene holds the pause panel but does not hand it to the controller, so the test connects
    // the two.
    game.racePausedRegisteredPanel = manager.GetPanelInstance("RacePausedPanel");
    ASSERT_NE(game.racePausedRegisteredPanel, nullptr);

    // Assigning the field directly bypasses IncreaseTrainingSessionCount, which would raise
    // IsModified, so the flag is set by hand. The 3 is a marker that reaches the disk only if the
    // pause saved.
    game.PlayerPrefs().NumTrainingSessions = 3;
    game.PlayerPrefs().IsModified = true;
    world.scene.SendApplicationPause(true);
    EXPECT_EQ(Saved().NumTrainingSessions, 3) << "the title screen saves too";
    EXPECT_FALSE(game.racePausedRegisteredPanel->IsShowing());

    world.StartRace(25);
    world.scene.SendApplicationPause(true);
    EXPECT_TRUE(game.GamePaused());
    EXPECT_TRUE(game.racePausedRegisteredPanel->IsShowing());

    // Put away without resuming: a second pause does not bring it back, but still saves.
    game.racePausedRegisteredPanel->ClosePanel(true);
    // A new value tells this save from the earlier one, whose 3 is still on disk.
    game.PlayerPrefs().NumTrainingSessions = 4;
    game.PlayerPrefs().IsModified = true;
    world.scene.SendApplicationPause(true);
    EXPECT_FALSE(game.racePausedRegisteredPanel->IsShowing());
    EXPECT_EQ(Saved().NumTrainingSessions, 4);

    world.scene.SendApplicationPause(false);
    EXPECT_TRUE(game.GamePaused()) << "resuming the application leaves the race paused";
}

TEST_F(ControllerStates, ABackKeyThatClosedThePausePanelNeitherPausesAgainNorQuits) {
    auto& manager = Orvalis::UserInterface::PanelSystem::UserInterfaceManager::Instance(world.scene);
    game.racePausedRegisteredPanel = manager.GetPanelInstance("RacePausedPanel");
    ASSERT_NE(game.racePausedRegisteredPanel, nullptr);
    Orvalis::UserInterface::PanelSystem::PanelButtonClickHandler resume(
        [this](void*, const Orvalis::UserInterface::PanelSystem::PanelButtonClickEventArgsPtr&) {
            game.OnUnPauseRaceSelected();
        });
    game.racePausedRegisteredPanel->SetPanelButtonDetails("UnPauseButton", resume, true);
    // From here the back key acts as a click on UnPauseButton, whose handler resumes the race.
    game.racePausedRegisteredPanel->SetPanelButtonThatBackButtonMapsTo("UnPauseButton");

    world.StartRace(25);
    world.scene.Input().PressKey(Engine::KeyCode::Back);
    world.Frame();
    ASSERT_TRUE(game.GamePaused());
    ASSERT_TRUE(game.racePausedRegisteredPanel->IsShowing());

    // This press could be handled twice, by the panel and by the controller, which would resume
    // the race and then pause it again or ask to quit.
    world.scene.Input().PressKey(Engine::KeyCode::Back);
    world.Frame();
    EXPECT_FALSE(game.GamePaused()) << "the panel's resume button took the key";
    EXPECT_FALSE(world.scene.App().QuitRequested());
}

TEST_F(ControllerStates, ADistanceRaceButtonStartsARaceOfItsLength) {
    // Set beforehand so that the later false shows the distance race clearing it, not a default.
    game.SetGameStateIsPerfectQuib(true);
    game.OnDistanceRaceSelected(100);
    EXPECT_EQ(game.GameState(), GameStateEnum::FixedLengthRaceActive);
    EXPECT_FALSE(game.GameStateIsPerfectQuib());
    EXPECT_EQ(game.CurrentRaceLength(), 100);
}

} // namespace

namespace {

TEST(ControllerStartUp, NamesTheScenePartsItGoesWithoutOnceInOneLine) {
    // Declared before the scene so that it is already listening while the scene is built.
    TestSupport::LogCapture log;
    TestSupport::RaceTestScene world; // no Quib, no screens
    // Several frames give a repeated report the chance to appear.
    world.Frames(3);
    std::vector<std::string> reports;
    for (const auto& line : log.Lines()) {
        if (line.text.starts_with("ZintraController: the scene has no ")) {
            reports.push_back(line.text);
        }
    }
    ASSERT_EQ(reports.size(), 1u);
    // Its pause panel is there but not handed to the controller.
    EXPECT_EQ(reports[0], "ZintraController: the scene has no PlayerPuppet with its avatar controller, "
                          "RacePausedPanel; the game runs without them.");
}

} // namespace
