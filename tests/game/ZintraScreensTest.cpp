// The shipped game with its screens (quib.json, game.json, game-panels.json, as the program loads
// them): the title screen leads to the races, a finished race to the trophy and results with its
// records and points, and the menus back to the title screen.

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "engine/ui/Text.h"
#include "game/GameComponentTypes.h"
#include "game/ZintraController.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/MessageBoxPanelController.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "library/ui/UserInterfaceManager.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"
#include "tests/common/TestAssets.h"
#include "tests/game/RaceTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Orvalis::UserInterface::PanelSystem::PanelController;
using Orvalis::UserInterface::PanelSystem::UserInterfaceManager;
using Zintra::GameStateEnum;

// Plays the game through its panels as a player would. Launch must run first in each test, since
// game and ui stay null until then, and a second call stands for closing and restarting the game.
class ZintraScreensTest : public testing::Test {
protected:
    // A fresh run of the game on the same data folder; the run before it ends first.
    void Launch() {
        // Both pointers lead into the scene, so they are cleared before it goes. The old scene is
        // destroyed before the new one is made, so two games never share the data folder.
        ui = nullptr;
        game = nullptr;
        scene.reset();
        scene = std::make_unique<Engine::Scene>(TestSupport::RaceTestScene::MakeApplication(data.Path()));
        // The scene files name these component types, so they are registered before anything is
        // loaded.
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        Engine::AnimatorControllerLibrary::SetAssetFolder(TestSupport::AssetDirectory());
        // The second path names a file that nothing here creates, so the shipped settings apply
        // unchanged.
        Zintra::GameComponentTypes::Register(Engine::Settings::Load(
            TestSupport::AssetDirectory() / "settings.json", data.Path() / "no-settings.json"));
        scene->Input().SetScreenSize(1080, 1920);
        for (const char* file : {"scenes/quib.json", "scenes/game.json", "scenes/game-panels.json"}) {
            Engine::SceneFile::Load(*scene, TestSupport::AssetDirectory() / file);
        }
        // Looked up only after the files are loaded, because Instance throws when the scene has no
        // controller.
        game = &Zintra::ZintraController::Instance(*scene);
        ui = &UserInterfaceManager::Instance(*scene);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(TestSupport::RaceTestScene::FRAME);
        }
    }
    // The division is cut to a whole number, and the extra frame keeps the wait from falling
    // short.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / TestSupport::RaceTestScene::FRAME) + 1); }

    // A tap on the button of that name in the topmost panel that has one.
    void Tap(const std::string& button) {
        for (auto it = ui->InUsePanelStack().rbegin(); it != ui->InUsePanelStack().rend(); ++it) {
            if (Engine::SceneObject* found = (*it)->Owner().FindDescendant(button)) {
                found->GetComponent<Engine::Button>()->Click();
                // The click and the frames can change the panel stack, so the iterator must not be
                // used afterwards; the method returns at once.
                Frames(2);
                return;
            }
        }
        // FAIL returns from this method only, so the test body carries on after a failed tap. It
        // also requires the method to return void.
        FAIL() << "no panel in use shows " << button;
    }

    std::vector<std::string> ShowingPanels() const {
        std::vector<std::string> names;
        for (PanelController* panel : ui->InUsePanelStack()) {
            // A panel on its way out can still be on the stack, so closing ones are left out.
            if (panel->IsShowing() && !panel->IsClosing()) {
                names.push_back(panel->PanelName());
            }
        }
        return names;
    }
    bool Showing(const std::string& name) const {
        const auto names = ShowingPanels();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Looks among the registered panels, not the ones in use, so a label can be read while its
    // panel is hidden. The panel, the label and its Text must exist.
    std::string Label(const std::string& panel, const std::string& label) const {
        return ui->GetRegisteredPanelFromName(panel)
            ->Owner()
            .FindDescendant(label)
            ->GetComponent<Engine::Text>()
            ->text;
    }

    void TypeRight(int digits) {
        for (int i = 0; i < digits; ++i) {
            // -1 is taken as the right next digit, so the tests need no digits of their own: 25
            // such calls complete a 25-digit race.
            game->OnNumberEntry(-1);
            Frames(3);
        }
    }

    TestSupport::LogCapture log;
    // Declared before scene and so destroyed after it, which keeps the folder in place while the
    // scene shuts down.
    TestSupport::TempDirectory data;
    std::unique_ptr<Engine::Scene> scene;
    Zintra::ZintraController* game = nullptr;
    UserInterfaceManager* ui = nullptr;
};

TEST_F(ZintraScreensTest, RaceButtonsCarryTheCatalogueAndTheBackKeyReturnsToTheTitle) {
    Launch();
    EXPECT_TRUE(Showing("FirstPlayPanel"));
    Tap("MainMenuButton"); // the first launch's welcome panel
    Wait(1.0f);
    EXPECT_FALSE(Showing("FirstPlayPanel"));
    EXPECT_TRUE(Showing("TitleScreen")) << "the main menu is shown again, not faded away";
    Tap("RaceButton");
    Wait(1.0f); // the title screen fades out
    ASSERT_TRUE(Showing("RaceSelectPanel"));
    EXPECT_FALSE(Showing("TitleScreen"));
    EXPECT_EQ(Label("RaceSelectPanel", "RACE0"), "25 PI");
    EXPECT_EQ(Label("RaceSelectPanel", "RACE5"), "Endless\nPI");

    // Back from the race choice must close that panel and bring the title screen in again, which
    // the wait leaves time for.
    scene->Input().PressKey(Engine::KeyCode::Back);
    Wait(1.0f);
    EXPECT_FALSE(Showing("RaceSelectPanel"));
    EXPECT_TRUE(Showing("TitleScreen"));
    EXPECT_EQ(game->GameState(), GameStateEnum::MainMenu);
}

TEST_F(ZintraScreensTest, AFirstRaceShowsTheTrophyThenTheResultsAndRaceAgainKeepsItsLength) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE0Button");
    ASSERT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceActive);
    EXPECT_EQ(game->CurrentRaceLength(), 25);
    EXPECT_FALSE(game->GameStateIsPerfectQuib());

    TypeRight(25);
    Wait(8.0f); // the runner reaches the last flag, then the finished banner shows for 2 s
    // The data folder starts empty, so any finishing time is a record and the trophy screen comes
    // before the results.
    ASSERT_EQ(game->GameState(), GameStateEnum::NewRaceRecordScreen);
    EXPECT_TRUE(Showing("NewRaceRecordPanel"));
    EXPECT_EQ(Label("NewRaceRecordPanel", "RecordDetailsText"), "25 Digits of Pi!");
    EXPECT_TRUE(scene->Find("TrophyScenery")->ActiveSelf());

    Tap("NextButton");
    EXPECT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceComplete);
    EXPECT_FALSE(scene->Find("TrophyScenery")->ActiveSelf());
    EXPECT_TRUE(Showing("RaceCompletePanel"));
    EXPECT_EQ(Label("RaceCompletePanel", "QuibPointsEarned"), "+5 Quib Points!");
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves out
    // the time, which is not fixed.
    EXPECT_EQ(Label("RaceCompletePanel", "RaceDetails").rfind("Race: 25 Pi\nTime: ", 0), 0u);
    // The 5 points have to agree in three places: the results text, the title screen's counter and
    // the stored coins.
    EXPECT_EQ(Label("TitleScreen", "QuibPointsText"), "5");
    EXPECT_EQ(game->Preferences()->gameCurrencyPreferences.Coins(), 5);
    ASSERT_TRUE(game->PlayerPrefs().GetRecordRaceDetails(25).has_value());
    // A faultless 25-digit race also sets the streak record, next to the time record for its
    // length.
    EXPECT_EQ(game->PlayerPrefs().GetRecordPiStreak(), 25);

    Tap("RaceAgainButton");
    EXPECT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceActive);
    EXPECT_EQ(game->CurrentRaceLength(), 25);
    EXPECT_FALSE(game->GameStateIsPerfectQuib());
}

TEST_F(ZintraScreensTest, RecordsAndPointsOutliveAQuitMidRace) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE0Button");
    TypeRight(25);
    Wait(8.0f);
    Tap("NextButton");
    Tap("RaceAgainButton");
    // The second race is left after 10 digits. It must neither add to the 5 points nor replace the
    // streak of 25 from the finished race.
    TypeRight(10);
    // Pausing and then quitting follows the order of an application being put away; the next
    // Launch reads what was saved from the same folder.
    scene->SendApplicationPause(true);
    scene->SendApplicationQuit();

    Launch();
    EXPECT_FALSE(Showing("FirstPlayPanel")) << "not the first launch any more";
    EXPECT_TRUE(Showing("TitleScreen"));
    EXPECT_EQ(Label("TitleScreen", "QuibPointsText"), "5");
    EXPECT_EQ(game->PlayerPrefs().GetRecordPiStreak(), 25);
    EXPECT_TRUE(game->PlayerPrefs().GetRecordRaceDetails(25).has_value());
}

TEST_F(ZintraScreensTest, ThePointsCounterExplainsThePoints) {
    Launch();
    Tap("MainMenuButton");
    Tap("QuibPointsContainer");
    ASSERT_TRUE(ui->IsMessageBoxShowing("PointsDescription"));
    EXPECT_EQ(ui->MessageBoxPanel()->TitleText->text, "Quib Points");
}

TEST_F(ZintraScreensTest, ThePerfectPiButtonStartsThePerfectPiRace) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE5Button");
    // The game state is the same as in a distance race, so only the flag below tells the two
    // apart.
    EXPECT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceActive);
    EXPECT_TRUE(game->GameStateIsPerfectQuib());
}

TEST_F(ZintraScreensTest, TheRatingPanelShowsOncePerRunAfterEnoughLaunches) {
    Launch();
    auto& prefs = game->PlayerPrefs();
    // Set by hand in place of six real launches. With 5 launches the panel stays away, as the next
    // test shows, so 6 is enough and 5 is not.
    prefs.launchCount = 6;
    prefs.launchedCountSinceRatingRequest = 6;
    Tap("MainMenuButton");
    EXPECT_TRUE(Showing("RatingPanel"));
    // Showing the panel restarts the count towards the next request.
    EXPECT_EQ(prefs.launchedCountSinceRatingRequest, 0);
    Tap("LaterButton");
    Wait(1.0f);
    EXPECT_FALSE(Showing("RatingPanel"));

    // Raised again so that the count cannot be what holds the panel back; only the limit of one
    // request a run is left to do it.
    prefs.launchedCountSinceRatingRequest = 9;
    Tap("TrainingButton");
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("RatingPanel")) << "at most once a run";
}

TEST_F(ZintraScreensTest, FewLaunchesNeverAskForARating) {
    Launch();
    auto& prefs = game->PlayerPrefs();
    prefs.launchCount = 5;
    // A high count since the last request does not make up for too few launches in total, and with
    // no request made the 50 stays as it is.
    prefs.launchedCountSinceRatingRequest = 50;
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("RatingPanel"));
    EXPECT_EQ(prefs.launchedCountSinceRatingRequest, 50);
}

TEST_F(ZintraScreensTest, HowToPlayAndRaceTypesLeadToEachOther) {
    Launch();
    Tap("HowToPlayButton"); // from the welcome panel
    Wait(1.0f);
    ASSERT_TRUE(Showing("HowToPlayPanel"));
    Tap("RaceTypesButton");
    Wait(1.0f);
    EXPECT_TRUE(Showing("RaceTypesPanel"));
    EXPECT_FALSE(Showing("HowToPlayPanel"));
    // Back returns to the panel that opened this one, not to the title screen.
    scene->Input().PressKey(Engine::KeyCode::Back);
    Wait(1.0f);
    EXPECT_TRUE(Showing("HowToPlayPanel"));
    EXPECT_FALSE(Showing("RaceTypesPanel"));
}

} // namespace
