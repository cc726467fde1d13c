// The shipped game with its screens (quib.json, game.json, game-panels.json, top-scores-panels.json,
// as the program loads them): the title screen leads to the races, a finished race to the trophy and results
// with its records and points, and the menus back to the title screen.

#include "game/screens/ZintraScreens.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ZintraController.h"
#include "game/race/PiDigits.h"
#include "game/screens/QuibTopScoresPanelController.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/background/ScrollingBackgroundLayerController.h"
#include "library/online/PlayFabManager.h"
#include "library/persistence/AppDataSerializationXOREncrypt.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/MessageBoxPanelController.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "library/ui/UserInterfaceProbes.h"
#include "library/util/DateFormatting.h"
#include "library/util/DateTimeTools.h"
#include "library/util/StringFormatting.h"
#include "tests/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using Orvalis::UserInterface::PanelSystem::PanelController;
using Orvalis::UserInterface::PanelSystem::UserInterfaceManager;
using Zintra::GameStateEnum;

// Plays the shipped game as a player does, with taps, keys and digits, and reads back what the
// panels, labels, messages and opened addresses show. The helpers use the inherited ui, game and
// scene without checking them, so a test calls Launch() before any of them.
class ZintraScreensTest : public TestSupport::ShippedGame {
protected:
    // A panel that is closing counts as gone, even while IsShowing() is still true for it. A test
    // can therefore expect a panel to be away before its fade has ended. The names keep the order
    // of the panel stack.
    std::vector<std::string> ShowingPanels() const {
        std::vector<std::string> names;
        for (PanelController* panel : ui->InUsePanelStack()) {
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

    // Finds the text by its object's name below the panel, whether or not that panel is on screen:
    // tests read the points on TitleScreen while the results are showing. Both names must exist,
    // as no step checks for null.
    std::string Label(const std::string& panel, const std::string& label) const {
        return ui->GetRegisteredPanelFromName(panel)
            ->Owner()
            .FindDescendant(label)
            ->GetComponent<Engine::Text>()
            ->text;
    }

    // The cast is unchecked and holds because these tests run the scene on a HeadlessApplication.
    const std::vector<std::string>& OpenedURLs() const {
        return static_cast<const Engine::HeadlessApplication&>(scene->App()).OpenedURLs();
    }
    // The transient messages on screen, newest first.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        auto* display = scene->FindObjectOfType<Orvalis::UserInterface::DisplayMessageManager>(true);
        for (const auto& message : Orvalis::UserInterface::UserInterfaceProbes::Messages(*display)) {
            texts.push_back(message["text"].get<std::string>());
        }
        return texts;
    }
    // Reads the value from the game's own settings, so the tests hold no copy of a store address
    // and keep passing when the settings change.
    std::string Setting(const char* key) const {
        return Zintra::ZintraController::GameSettings().GetString(key);
    }

    // The first launch's welcome panel put away; then the training menu and into training.
    void StartTraining() {
        Tap("MainMenuButton");
        Tap("TrainingButton");
        Tap("LearnPiButton");
        // A failed ASSERT leaves this helper but not the test that called it, which then runs on
        // with the failure recorded.
        ASSERT_EQ(game->GameState(), GameStateEnum::Training);
    }
    // Types text into a training setting's panel, as a player does, and applies it.
    void ApplyTrainingSetting(const char* settingsButton, const char* panel, const char* field,
                              const std::string& text) {
        // Needs a game that is in training, where the settings button is found. The text must be
        // in the field before ApplyButton is tapped, and applying also ends the pause, as the
        // callers check.
        Tap("TrainingSettingsButton");
        Tap(settingsButton);
        ui->GetRegisteredPanelFromName(panel)->SetInputFieldText(field, text);
        Tap("ApplyButton");
    }

    // From the title screen: a 25-digit race without a mistake, run out to its trophy or results.
    void RaceTwentyFiveRightDigits() {
        // The welcome panel of a first launch must be put away before this. When the race sets a
        // record, it ends on the trophy screen, which the caller leaves with NextButton.
        Tap("RaceButton");
        Tap("RACE0Button");
        TypeRight(25);
        Wait(8.0f); // the runner reaches the last flag, then the finished banner shows for 2 s
    }

    // An entry of -1 counts as the right digit, whichever comes next, so no test has to spell out
    // pi. In training, one such entry moves the current digit from 100 to 101. The frames in
    // between let the game run on after each digit before the next one comes.
    void TypeRight(int digits) {
        for (int i = 0; i < digits; ++i) {
            game->OnNumberEntry(-1);
            Frames(3);
        }
    }

    Zintra::QuibTopScoresPanelController& Board() const {
        // The registry hands out plain PanelController pointers, while the tabs and their lists
        // can be asked for only through the board's own type.
        auto* board = dynamic_cast<Zintra::QuibTopScoresPanelController*>(
            ui->GetRegisteredPanelFromName("TopScoresPanel"));
        EXPECT_NE(board, nullptr);
        return *board;
    }
    // The board's rows on the tab of that race length, as "rank|score|date".
    std::vector<std::string> BoardRows(const std::string& tab) const {
        // The tab is named by the race length as text, with "-1" for the perfect pi race. A board
        // without records does not give an empty vector but the single row "No Entries||", in
        // which the score and the date are blank.
        std::vector<std::string> rows;
        const auto* list = Board().GetListView(tab);
        EXPECT_NE(list, nullptr) << tab;
        // Without a list the loop runs over an empty one, so a wrong tab name ends in the failure
        // recorded above and not in a null access.
        for (const auto& row : list != nullptr ? list->Items() : decltype(list->Items()){}) {
            const auto& labels = row->LabelDict();
            rows.push_back(labels.at("RankText")->text + "|" + labels.at("ScoreText")->text + "|" +
                           labels.at("DateText")->text);
        }
        return rows;
    }
};

TEST_F(ZintraScreensTest, TheShippedGameStartsAndQuitsWithoutWarningsOrRoutineChatter) {
    Launch();
    Wait(1.0f);
    Quit();
    // The scene goes before the log is read, so that warnings written during the teardown are
    // caught as well.
    scene.reset(); // quitting tears the panels down
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, Engine::LogLevel::Warning) << line.text;
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
        // These lines may appear, but at Debug level only. A log without them passes too.
        if (line.text.starts_with("PanelController: clearing all button listeners")) {
            EXPECT_EQ(line.level, Engine::LogLevel::Debug) << line.text;
        }
    }
}

TEST_F(ZintraScreensTest, EveryClickAndEveryQuibListButtonLogsOnlyAtDebug) {
    Launch();
    Tap("MainMenuButton");
    Tap("CustomizeButton");
    Tap("CustomizeQuibButton");
    // Counting the lines keeps the test from passing on a log in which neither text occurs, as
    // after a change of wording.
    size_t perEventLines = 0;
    for (const auto& line : log.Lines()) {
        if (line.text.starts_with("UserInterfaceManager PanelButtonClickedEventHandler") ||
            line.text.starts_with("Adding button to scrollview")) {
            ++perEventLines;
            EXPECT_EQ(line.level, Engine::LogLevel::Debug) << line.text;
        }
    }
    // At one line for each click, the three taps account for 3 lines, so a fourth has to come from
    // the buttons added to the part lists.
    EXPECT_GT(perEventLines, 3u) << "the clicks and the part lists were logged";
}

// The labels are checked at both ends of the catalogue: button 0 is the 25-digit race and button 5
// the endless one, which later tests start as the perfect pi race.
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

    scene->Input().PressKey(Engine::KeyCode::Back);
    Wait(1.0f);
    EXPECT_FALSE(Showing("RaceSelectPanel"));
    EXPECT_TRUE(Showing("TitleScreen"));
    EXPECT_EQ(game->GameState(), GameStateEnum::MainMenu);
}

// Unlike the test above, this one does not wait after RaceButton, so the back key arrives while
// the title screen is still fading out.
TEST_F(ZintraScreensTest, BackFromTheRacesWhileTheTitleStillFadesOutShowsTheTitleAgain) {
    Launch();
    Tap("MainMenuButton"); // the first launch's welcome panel
    Tap("RaceButton");     // the title screen starts fading out
    ASSERT_TRUE(Showing("RaceSelectPanel"));
    scene->Input().PressKey(Engine::KeyCode::Back);
    // Long enough for the first fade to run out. Had it not been called off, its end would close
    // the title screen just brought back.
    Wait(1.0f);
    EXPECT_EQ(game->GameState(), GameStateEnum::MainMenu);
    EXPECT_FALSE(Showing("RaceSelectPanel"));
    EXPECT_TRUE(Showing("TitleScreen")) << "the fade begun on the way to the races must not close it";
    // Showing() goes by the panel's own flags; this looks at whether its object is really switched
    // on.
    EXPECT_TRUE(ui->GetRegisteredPanelFromName("TitleScreen")->Owner().ActiveInHierarchy());
}

// With an empty save the first finished race is bound to be a record, which is why the trophy
// screen comes before the results.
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
    ASSERT_EQ(game->GameState(), GameStateEnum::NewRaceRecordScreen);
    EXPECT_TRUE(Showing("NewRaceRecordPanel"));
    EXPECT_EQ(Label("NewRaceRecordPanel", "RecordDetailsText"), "25 Digits of Pi!");
    EXPECT_TRUE(scene->Find("TrophyScenery")->ActiveSelf());

    Tap("NextButton");
    EXPECT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceComplete);
    // The trophy scenery is a scene object outside the panel, so leaving the screen has to switch
    // it off as well.
    EXPECT_FALSE(scene->Find("TrophyScenery")->ActiveSelf());
    EXPECT_TRUE(Showing("RaceCompletePanel"));
    EXPECT_EQ(Label("RaceCompletePanel", "QuibPointsEarned"), "+5 Quib Points!");
    // rfind() with position 0 can match only at the start, so this tests for a prefix. The time
    // behind it depends on the run and is left open.
    EXPECT_EQ(Label("RaceCompletePanel", "RaceDetails").rfind("Race: 25 Pi\nTime: ", 0), 0u);
    EXPECT_EQ(Label("TitleScreen", "QuibPointsText"), "5");
    // The same 5 points must stand in three places: on the results, on the title screen's counter
    // and in the preferences that are saved.
    EXPECT_EQ(game->Preferences()->gameCurrencyPreferences.Coins(), 5);
    ASSERT_TRUE(game->PlayerPrefs().GetRecordRaceDetails(25).has_value());
    EXPECT_EQ(game->PlayerPrefs().GetRecordPiStreak(), 25);

    // The new race takes its length from the one just finished, without a visit to the race
    // selection.
    Tap("RaceAgainButton");
    EXPECT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceActive);
    EXPECT_EQ(game->CurrentRaceLength(), 25);
    EXPECT_FALSE(game->GameStateIsPerfectQuib());
}

TEST_F(ZintraScreensTest, APauseRightAfterResumingShowsThePausePanelAgain) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE0Button");
    TypeRight(3);
    // The three ways a race gets paused: the back key, a touch on the screen and the system
    // putting the app in the background. The lambdas reach scene through this test and run only
    // within it.
    const std::function<void()> pauses[] = {
        [&] { scene->Input().PressKey(Engine::KeyCode::Back); },
        [&] {
            // The finger stays down until SetTouch(false) further on, so each use of this pause
            // has to be followed by a release.
            scene->Input().SetTouch(true, {540.0f, 1500.0f});
        },
        [&] { scene->SendApplicationPause(true); },
    };
    for (const auto& pause : pauses) {
        pause();
        Frames(1);
        // Lifts the finger of the touch case before UnPauseButton is tapped, since a touch still
        // held would get mixed up with the tap. The other two ways put no finger down.
        scene->Input().SetTouch(false, {540.0f, 1500.0f});
        ASSERT_TRUE(Showing("RacePausedPanel"));
        Tap("UnPauseButton"); // the panel may still be on its way out
        // No frames are run by this test between the resume and this second pause, so it falls
        // into the time in which the panel is still closing.
        pause();
        // Gives the closing begun by UnPauseButton time to end. If it were not stopped by the new
        // pause, the race would now stand paused with no panel to resume it.
        Wait(1.0f);
        scene->Input().SetTouch(false, {540.0f, 1500.0f});
        EXPECT_TRUE(game->GamePaused());
        ASSERT_TRUE(Showing("RacePausedPanel")) << "a paused race always offers its way back";
        Tap("UnPauseButton");
        // The next way of pausing has to start from a running race with the panel gone.
        Wait(1.0f);
    }
}

// One race is finished and a second is left after 10 of its 25 digits. The quit must neither lose
// the first race's record and points nor let the second one replace them.
TEST_F(ZintraScreensTest, RecordsAndPointsOutliveAQuitMidRace) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE0Button");
    TypeRight(25);
    Wait(8.0f);
    Tap("NextButton");
    Tap("RaceAgainButton");
    TypeRight(10);
    scene->SendApplicationPause(true);
    scene->SendApplicationQuit();

    // Starts again on the same data folder, so what is checked from here on was read from the save
    // file.
    Launch();
    EXPECT_FALSE(Showing("FirstPlayPanel")) << "not the first launch any more";
    EXPECT_TRUE(Showing("TitleScreen"));
    EXPECT_EQ(Label("TitleScreen", "QuibPointsText"), "5");
    // Still 25, not the 10 digits of the race that was cut short.
    EXPECT_EQ(game->PlayerPrefs().GetRecordPiStreak(), 25);
    EXPECT_TRUE(game->PlayerPrefs().GetRecordRaceDetails(25).has_value());
}

// The parameter says where the player quits: false on the finished banner, true on the trophy
// screen that follows it.
class RecordsOutliveAQuit : public ZintraScreensTest, public testing::WithParamInterface<bool> {};

// The results screen is not reached in either case, so the record and the 5 points must have been
// credited and saved before it. A game that saved them only on the way to the results would lose
// them here.
TEST_P(RecordsOutliveAQuit, OnTheFinishedBannerOrTheTrophyScreen) {
    const bool onTrophy = GetParam();
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE0Button");
    TypeRight(25);
    // Steps frame by frame to stop on the banner as soon as it appears, since a fixed wait could
    // overshoot the 2 s it shows. The limit of 1200 frames keeps a missing banner from looping for
    // ever; the assertion below then fails.
    for (int frame = 0; frame < 1200 && !Showing("RaceFinishedPanel"); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(Showing("RaceFinishedPanel"));
    if (onTrophy) {
        // Longer than the 2 s of the banner, so the trophy screen has taken its place.
        Wait(3.0f);
        ASSERT_EQ(game->GameState(), GameStateEnum::NewRaceRecordScreen);
    }
    scene->SendApplicationPause(true);
    scene->SendApplicationQuit();

    Launch();
    EXPECT_EQ(game->PlayerPrefs().GetRecordPiStreak(), 25);
    EXPECT_TRUE(game->PlayerPrefs().GetRecordRaceDetails(25).has_value());
    EXPECT_EQ(Label("TitleScreen", "QuibPointsText"), "5");
}

INSTANTIATE_TEST_SUITE_P(Race, RecordsOutliveAQuit, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "on_the_trophy_screen" : "on_the_finished_banner";
                         });

// The trophy and the results are two screens for one race. Passing through both must credit it
// once: 5 points and not 10, and one row on each board.
TEST_F(ZintraScreensTest, TheResultsAfterTheTrophyShowTheRaceAndItsPointsOnce) {
    Launch();
    Tap("MainMenuButton");
    RaceTwentyFiveRightDigits();
    Tap("NextButton");
    EXPECT_EQ(Label("RaceCompletePanel", "QuibPointsEarned"), "+5 Quib Points!");
    EXPECT_EQ(Label("TitleScreen", "QuibPointsText"), "5");
    EXPECT_EQ(BoardRows("25").size(), 1u) << "the race is written once";
    // A finished 25-digit race also counts as a streak of 25 digits, so it appears on the perfect
    // pi board as well.
    EXPECT_EQ(BoardRows("-1").size(), 1u) << "the race is written once";
}

TEST_F(ZintraScreensTest, ThePointsCounterExplainsThePoints) {
    Launch();
    Tap("MainMenuButton");
    Tap("QuibPointsContainer");
    ASSERT_TRUE(ui->IsMessageBoxShowing("PointsDescription"));
    EXPECT_EQ(ui->MessageBoxPanel()->TitleText->text, "Quib Points");
    // An assertion and not an expectation, because the next line reads through this pointer.
    ASSERT_NE(ui->MessageBoxPanel()->MessageBoxImage, nullptr);
    EXPECT_EQ(ui->MessageBoxPanel()->MessageBoxImage->sprite, "QuibPointsCoin");
}

// A player's hand-edited ZintraPrefs.txt with one value that does not fit: everything else in it
// is played on, the field starts over with a warning naming it, the file as it was is kept, and
// the player is told so on screen once.
TEST_F(ZintraScreensTest, AHandEditedSaveFileLoadsAllButTheValueThatDoesNotFit) {
    // The two numbers are kept as text because they go into the JSON as they stand. That allows
    // values which no int64 or float could hold.
    struct Case {
        const char* what;
        std::string launchCount;
        std::string secondRaceTime;
        std::string name;
        // The start itself is counted, so a file with 7 ends at 8. A count that was refused starts
        // over at 0 and ends at 1.
        std::int64_t launchesAfterStart;
        std::string nameAfterStart;
        // In the order of the file. A record whose time is refused is dropped as a whole, so the
        // race time 1e40 leaves just 41.25.
        std::vector<float> timesAfterStart;
        std::string warning; // empty: the file is sound
    };
    // At this limit one more launch has no room in 64 bits, so the count has to stay where it is
    // and not wrap round to a negative number. A file holding one more than this is already
    // refused on reading.
    const std::int64_t most = INT64_MAX;
    // Each case spoils one value at most and lists the others as they must survive. The name with
    // the stray byte is written as two literals because the d after \xE9 is itself a hex digit and
    // would be read into the escape.
    const Case cases[] = {
        {"a whole number written as 7.0",
         "7.0",
         "52.5",
         "Zed",
         1,
         "Zed",
         {41.25f, 52.5f},
         "launchCount: expected a whole number"},
        {"a race time past any float",
         "7",
         "1e40",
         "Zed",
         8,
         "Zed",
         {41.25f},
         "raceRecords[1]: raceTime: number out of range"},
        {"a stray byte in the name",
         "7",
         "52.5",
         "Z\xE9"
         "d",
         8,
         "Quib",
         {41.25f, 52.5f},
         "ZintraName: not UTF-8 text"},
        {"a count past 64 bits",
         "9223372036854775808",
         "52.5",
         "Zed",
         1,
         "Zed",
         {41.25f, 52.5f},
         "launchCount: number out of range"},
        {"a count at the 64-bit limit stays there",
         "9223372036854775807",
         "52.5",
         "Zed",
         most,
         "Zed",
         {41.25f, 52.5f},
         ""},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty folder. A .corrupt copy left by the case before would
        // upset the checks on which copies exist.
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        // The same count is written to both launch counters, so one expected value serves for the
        // two. The name is set between quotes and the numbers are not, as JSON wants them.
        const std::string json = R"({"raceRecords":[{"raceLength":25,"raceTime":41.25,"longestPiStreak":25,)"
                                 R"("raceDateTime":0},{"raceLength":25,"raceTime":)" +
                                 c.secondRaceTime +
                                 R"(,"longestPiStreak":25,"raceDateTime":0}],"ZintraName":")" + c.name +
                                 R"(","IsNotFirstGameLaunch":true,"launchCount":)" + c.launchCount +
                                 R"(,"launchedCountSinceRatingRequest":)" + c.launchCount + "}";
        // The save file is stored encoded. The arguments must match those the game decodes with,
        // or the whole file would be unreadable and no case would get as far as its one bad value.
        const auto original =
            Orvalis::Serialization::AppDataSerializationXOREncrypt::EncodeStringAsBinary(json, "QZVKRM", 3);
        Orvalis::Serialization::PersistentDataFolder(data.Path()).WriteBytes("ZintraPrefs.txt", original);
        // Drops the lines of the case before, so that a warning found below comes from this
        // launch.
        log.Clear();
        Launch();

        const Zintra::ZintraPlayerPreferences& prefs = game->PlayerPrefs();
        EXPECT_EQ(prefs.launchCount, c.launchesAfterStart) << c.what;
        EXPECT_EQ(prefs.launchedCountSinceRatingRequest, c.launchesAfterStart) << c.what;
        EXPECT_EQ(prefs.ZintraName, c.nameAfterStart) << c.what;
        std::vector<float> times;
        for (const Zintra::RaceDetails& record : *prefs.GetRaceDetails(25)) {
            times.push_back(record.raceTime);
        }
        // Comparing floats with == is exact here, as 41.25 and 52.5 both have an exact binary
        // form.
        EXPECT_EQ(times, c.timesAfterStart) << c.what;
        // A value next to the refused one, which must come through unharmed.
        EXPECT_TRUE(prefs.IsNotFirstGameLaunch) << c.what;

        const std::filesystem::path copy = data.Path() / "ZintraPrefs.txt.corrupt";
        // A sound file leaves no copy and raises no message box, and the rest of the loop body is
        // about files with a bad value.
        if (c.warning.empty()) {
            EXPECT_FALSE(std::filesystem::exists(copy)) << c.what;
            EXPECT_FALSE(ui->IsMessageBoxShowing("UnreadableSavedData")) << c.what;
            continue;
        }
        EXPECT_TRUE(
            log.Contains("PreferencesManager: ZintraPrefs.txt: " + c.warning + "; it takes its default."))
            << c.what;
        // The copy must hold the very bytes written above, not a file encoded anew from what could
        // be read, or the player's refused value would be lost.
        EXPECT_EQ(
            Orvalis::Serialization::PersistentDataFolder(data.Path()).ReadBytes("ZintraPrefs.txt.corrupt"),
            original)
            << c.what;
        ASSERT_TRUE(ui->IsMessageBoxShowing("UnreadableSavedData")) << c.what;
        // Long paths are broken over lines.
        std::string told = ui->MessageBoxPanel()->MessageText->text;
        told.erase(std::remove(told.begin(), told.end(), '\n'), told.end());
        // The box has to name the full path of the copy, so that the player can find it.
        EXPECT_NE(told.find(copy.string()), std::string::npos) << told;
        // The rest of the file loaded: the box must not say that all saved data starts over.
        EXPECT_EQ(told.rfind("Some saved data could not be read", 0), 0u) << told;

        // The second run on the same folder reads what the first one saved, in which the bad value
        // has been replaced. It must therefore neither tell the player again nor make a second
        // copy.
        Quit();
        log.Clear();
        Launch();
        EXPECT_FALSE(ui->IsMessageBoxShowing("UnreadableSavedData")) << c.what << ": told once";
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "ZintraPrefs.txt.2.corrupt")) << c.what;
        EXPECT_EQ(game->PlayerPrefs().ZintraName, c.nameAfterStart) << c.what;
    }
}

// The corner timer is part of the race's head-up display: it keeps a margin from the screen's
// left edge as the pi display does from the right.
TEST_F(ZintraScreensTest, TheCornerTimerKeepsClearOfTheScreenEdge) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE0Button");
    const auto* camera = scene->FindObjectOfType<Engine::Camera>();
    // The view rectangle and the icons' bounds are both in world units with x at the left, so
    // their difference is the margin. It would be negative for an icon that sticks out of the
    // view.
    const float left = camera->WorldViewRect().x;
    for (const char* icon : {"TimerDisplay/CustomUITorvishPhone", "TimerDisplay/CustomUIStopWatch"}) {
        const Engine::Rect bounds = scene->Find(icon)->GetComponent<Engine::SpriteRenderer>()->Bounds();
        EXPECT_GE(bounds.x - left, 0.1f) << icon;
    }
}

// Nothing in the game costs points, so no text may send the player to spend them.
TEST_F(ZintraScreensTest, NoTextOffersToSpendPoints) {
    Launch();
    Tap("MainMenuButton");
    // Opens the box that explains the points, so that its text is among those searched.
    Tap("QuibPointsContainer");
    for (const Engine::Text* text : scene->FindObjectsOfType<Engine::Text>(true)) {
        std::string lower = text->text;
        // Lower case lets one search find "Spend" and "SPEND" alike. The parameter is an unsigned
        // char because tolower() is undefined for negative values, which bytes beyond ASCII can
        // have.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // These are searched as parts of words, so "unlocked" or "buying" would be found too.
        for (const char* promise : {"spend", "buy", "unlock"}) {
            EXPECT_EQ(lower.find(promise), std::string::npos) << text->Owner().Name() << ": " << text->text;
        }
    }
}

TEST_F(ZintraScreensTest, TheScoresBoardHasATabPerRaceThePerfectPiRaceFirst) {
    Launch();
    struct Tab {
        const char* name;
        const char* header;
        const char* board;
    };
    // In the order of the tabs, with the perfect pi race first. It is ranked by the length of the
    // streak and the others by time, which is why its column has another header.
    const Tab tabs[] = {{"-1", "Pi Streak", "Most Pi Digits"},     {"25", "Best Time", "25 PI Best Times"},
                        {"100", "Best Time", "100 PI Best Times"}, {"200", "Best Time", "200 PI Best Times"},
                        {"400", "Best Time", "400 PI Best Times"}, {"1000", "Best Time", "1K PI Best Times"}};
    Zintra::QuibTopScoresPanelController& board = Board();
    ASSERT_EQ(board.TabPanelCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto& labels = board.GetTabPanelElementContentController(i)->LabelDict();
        EXPECT_EQ(board.GetTabPanel(i)->Name(), tabs[i].name);
        EXPECT_EQ(labels.at("ScoreHeader")->text, tabs[i].header) << tabs[i].name;
        EXPECT_EQ(labels.at("LeaderboardName")->text, tabs[i].board) << tabs[i].name;
        EXPECT_EQ(board.GetListView(tabs[i].name)->OptionalIdentificationTag(), tabs[i].name);
    }
    // This index is the race's place in the catalogue and not that of its tab: the perfect pi race
    // is race 5 but tab 0, and the 25-digit race is race 0 but tab 1.
    EXPECT_EQ(board.GetIndexForRaceLength(-1), 5);
    EXPECT_EQ(board.GetIndexForRaceLength(25), 0);
    // A length that no race has gives the index -1, not to be confused with the race length -1
    // asked for above.
    EXPECT_EQ(board.GetIndexForRaceLength(42), -1);

    Tap("MainMenuButton");
    Tap("TopScoresButton");
    ASSERT_TRUE(Showing("TopScoresPanelFriends")) << "the scores button opens the friends board";
    Tap("PersonalButton");
    ASSERT_TRUE(Showing("TopScoresPanel"));
    EXPECT_FALSE(Showing("TopScoresPanelFriends"));
    // The board opens on the first tab. From there, back goes from 0 to 5, and two steps forward
    // go to 0 and then to 1, the tab of the 25-digit race.
    EXPECT_EQ(board.TabIndexShowing(), 0);
    Tap("PreviousTabButton");
    EXPECT_EQ(board.TabIndexShowing(), 5) << "the arrows wrap around";
    Tap("NextTabButton");
    Tap("NextTabButton");
    EXPECT_EQ(board.TabIndexShowing(), 1);
    EXPECT_TRUE(board.GetTabPanel("25")->ActiveSelf());
}

TEST_F(ZintraScreensTest, TheScoresBoardListsTheBestTenRecordsOfEachRace) {
    using Orvalis::Utilities::DateTimeTools;
    Launch();
    auto& prefs = game->PlayerPrefs();
    // Builds the stored form of a date from a day of the month, so that each record below can be
    // told apart by its day.
    const auto day = [](int d) {
        return DateTimeTools::LocalTicksToBinary(DateTimeTools::DateTimeToTicks({2026, 3, d, 15, 9, 26}));
    };
    // The expected text comes from the formatter itself, so the test does not fix how a date is
    // written.
    const auto date = [](int d) { return Orvalis::Utilities::DateFormatting::ShortDate({2026, 3, d}); };
    // Out of order and one too many: the board shows the best ten, best first.
    const float times[] = {41.27f, 3725.5f, 30.0f, 50.0f, 51.0f, 52.0f, 53.0f, 54.0f, 55.0f, 56.0f, 9999.0f};
    for (int i = 0; i < 11; ++i) {
        // Record i gets day i + 1, so the date in a row shows which record it is: 30.0 is the
        // third entry and carries day 3.
        prefs.AddRaceRecordToDictionary({25, times[i], 25, day(i + 1)});
    }
    // On this tab the streak decides, longest first. The record with 57 digits comes before the
    // one with 12 although its time is longer.
    prefs.AddRaceRecordToDictionary({-1, 9.0f, 12, day(20)});
    prefs.AddRaceRecordToDictionary({-1, 30.0f, 57, day(21)});

    Tap("MainMenuButton");
    Tap("TopScoresButton");
    Tap("PersonalButton");
    EXPECT_EQ(BoardRows("-1"), (std::vector<std::string>{"1|57|" + date(21), "2|12|" + date(20)}));
    const std::vector<std::string> races = BoardRows("25");
    // The order is 30, 41.27, the seven times from 50 to 56, and then 3725.5 as the tenth. 9999 is
    // the eleventh and drops out.
    ASSERT_EQ(races.size(), 10u);
    EXPECT_EQ(races[0], "1|00:30.00|" + date(3));
    EXPECT_EQ(races[1], "2|00:41.27|" + date(1));
    // 3725.5 s are 1 h, 2 min and 5.5 s. The shorter times above are written without an hour part.
    EXPECT_EQ(races[9], "10|01:02:05.50|" + date(2)) << "hours only when the time needs them";
    EXPECT_EQ(BoardRows("100"), (std::vector<std::string>{"No Entries||"}));
    EXPECT_EQ(BoardRows("1000"), (std::vector<std::string>{"No Entries||"}));
}

// Opens the board while it is still empty and again after a race, so the lists have to be filled
// anew on the second opening and not kept from the first.
TEST_F(ZintraScreensTest, TheScoresBoardShowsARaceFinishedSinceItWasLastOpened) {
    Launch();
    Tap("MainMenuButton");
    Tap("TopScoresButton");
    Tap("PersonalButton");
    ASSERT_TRUE(Showing("TopScoresPanel"));
    EXPECT_EQ(BoardRows("25"), (std::vector<std::string>{"No Entries||"}));
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("TopScoresPanel"));
    EXPECT_TRUE(Showing("TitleScreen"));

    RaceTwentyFiveRightDigits();
    Tap("NextButton");
    Tap("MainMenuButton");
    Tap("TopScoresButton");
    Tap("PersonalButton");
    const std::vector<std::string> rows = BoardRows("25");
    ASSERT_EQ(rows.size(), 1u);
    // The time depends on the run, so the expected text is made from the saved record with the
    // formatter. The date after it is not compared.
    const std::string time = Orvalis::Utilities::StringFormatting::TotalSecondsToHoursMinutesSeconds(
        game->PlayerPrefs().GetRecordRaceTime(25), false, true);
    EXPECT_EQ(rows[0].rfind("1|" + time + "|", 0), 0u) << rows[0];
    EXPECT_EQ(BoardRows("-1").at(0).rfind("1|25|", 0), 0u) << "a whole race is a streak of 25";

    scene->Input().PressKey(Engine::KeyCode::Back);
    Wait(1.0f);
    EXPECT_FALSE(Showing("TopScoresPanel"));
    EXPECT_TRUE(Showing("TitleScreen"));
    EXPECT_EQ(game->GameState(), GameStateEnum::MainMenu);
}

// This race shares its game state with the fixed-length ones; GameStateIsPerfectQuib() is what
// tells the two apart.
TEST_F(ZintraScreensTest, ThePerfectPiButtonStartsThePerfectPiRace) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE5Button");
    EXPECT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceActive);
    EXPECT_TRUE(game->GameStateIsPerfectQuib());
}

TEST_F(ZintraScreensTest, TheRatingPanelShowsOncePerRunAfterEnoughLaunches) {
    Launch();
    auto& prefs = game->PlayerPrefs();
    // Sets the counters directly instead of launching six times. The panel is decided on when the
    // main menu comes up, so this must happen before the tap.
    prefs.launchCount = 6;
    prefs.launchedCountSinceRatingRequest = 6;
    Tap("MainMenuButton");
    EXPECT_TRUE(Showing("RatingPanel"));
    // The count starts over as soon as the panel is shown, before the player has answered.
    EXPECT_EQ(prefs.launchedCountSinceRatingRequest, 0);
    Tap("LaterButton");
    Wait(1.0f);
    EXPECT_FALSE(Showing("RatingPanel"));

    // Well above the 6 that were enough before, so nothing but the rule of once a run can hold the
    // panel back.
    prefs.launchedCountSinceRatingRequest = 9;
    // Going into training and out again brings up the main menu anew, which is when the panel
    // would be offered.
    Tap("TrainingButton");
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("RatingPanel")) << "at most once a run";
}

TEST_F(ZintraScreensTest, FewLaunchesNeverAskForARating) {
    Launch();
    auto& prefs = game->PlayerPrefs();
    // One short of the 6 that suffice in the test above. The 50 launches since the last request
    // show that this second count cannot make up for too few launches in total.
    prefs.launchCount = 5;
    prefs.launchedCountSinceRatingRequest = 50;
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("RatingPanel"));
    // The count is left alone when the player was not asked.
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
    // Back leads to the panel that opened this one and not straight to the title screen.
    scene->Input().PressKey(Engine::KeyCode::Back);
    Wait(1.0f);
    EXPECT_TRUE(Showing("HowToPlayPanel"));
    EXPECT_FALSE(Showing("RaceTypesPanel"));
}

TEST_F(ZintraScreensTest, TheBackKeyLeavesHowToPlayForWhereItWasOpenedFrom) {
    Launch();
    Tap("HowToPlayButton"); // from the welcome panel, which closes
    Wait(1.0f);
    ASSERT_TRUE(Showing("HowToPlayPanel"));
    scene->Input().PressKey(Engine::KeyCode::Back);
    Wait(1.0f);
    // Compares the whole list, so a welcome panel that had come back along with the title screen
    // would fail the test.
    EXPECT_EQ(ShowingPanels(), std::vector<std::string>{"TitleScreen"});

    Tap("TrainingButton");
    Wait(1.0f);
    Tap("HowToPlayButton");
    Wait(1.0f);
    ASSERT_TRUE(Showing("HowToPlayPanel"));
    scene->Input().PressKey(Engine::KeyCode::Back);
    Wait(1.0f);
    EXPECT_FALSE(Showing("HowToPlayPanel"));
    // The training menu, unlike the welcome panel, stays open below the help, so one press of the
    // back key is enough to return to it.
    EXPECT_TRUE(Showing("TrainingMenuPanel")) << "the training menu stayed under the help";
}

TEST_F(ZintraScreensTest, TheBackKeyClosesANoticeWhoseOnlyWayOutIsItsCloseButton) {
    Launch();
    Tap("MainMenuButton");
    for (const char* notice : {"QuibPointsRewardNotificationPanel", "RatingPanel", "ShareLinkPanel"}) {
        // The panels are opened directly, since the events that normally bring them up do not
        // matter here. Each must be gone again before the next is shown.
        ui->GetRegisteredPanelFromName(notice)->ShowPanel(true);
        Wait(1.0f);
        ASSERT_TRUE(Showing(notice));
        scene->Input().PressKey(Engine::KeyCode::Back);
        Wait(1.0f);
        EXPECT_FALSE(Showing(notice)) << notice;
        EXPECT_TRUE(Showing("TitleScreen")) << notice;
    }
    EXPECT_TRUE(OpenedURLs().empty()) << "back is the close button, never the store link";
}

// A session is one launch. The first launch shows its main menu behind the welcome panel, and
// closing that panel counts as the second main menu.
TEST_F(ZintraScreensTest, AStartUpTipShowsOnceASessionAndNeverOnItsFirstMainMenu) {
    Launch();
    EXPECT_FALSE(Showing("StartUpTipsPanel")) << "the welcome panel, not a tip, on the first launch";
    Tap("MainMenuButton");
    ASSERT_TRUE(Showing("StartUpTipsPanel")) << "the session's second main menu";
    // A new player has no name, no friends and no training: every roll gives a tip.
    const std::string tip = Label("StartUpTipsPanel", "TipText");
    // The roll is not fixed in this test, so any of the three texts is accepted.
    EXPECT_TRUE(tip == "Tip: Use Customize to name your Quib!" ||
                tip == "Tip: Use training to learn more digits of Pi!" ||
                tip == "Tip: Check out the leaderboards, compete with friends!")
        << tip;
    Wait(11.0f);
    EXPECT_FALSE(Showing("StartUpTipsPanel")) << "it closes itself after 10 seconds";

    Tap("TrainingButton");
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("StartUpTipsPanel")) << "at most one tip a session";

    // The welcome panel belongs to the first launch and does not come up here, so it cannot be
    // what keeps the tip away.
    Launch();
    EXPECT_FALSE(Showing("StartUpTipsPanel")) << "never on a session's first main menu";
}

// Each of the three tips has its reason removed: the player has a name, 10 training sessions and a
// friend. No roll is left that could give one, so the test does not depend on chance.
TEST_F(ZintraScreensTest, ANamedTrainedPlayerWithFriendsInTheBackendCacheGetsNoTip) {
    Launch();
    game->PlayerPrefs().NumTrainingSessions = 10;
    auto* cache = game->PlayFab()->GetPlayFabPreferences();
    cache->DisplayName = "Pipwick";
    // An entry without any details is enough, as what matters is that the list is not empty.
    cache->FriendList.emplace_back();
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("StartUpTipsPanel"));
}

TEST_F(ZintraScreensTest, TheRatingButtonOpensTheStorePageAndIsNeverAskedAgain) {
    // The platform decides which address the button opens, and on Android that is the market
    // address expected below.
    Launch(Engine::RuntimePlatform::Android);
    game->PlayerPrefs().launchCount = 6;
    game->PlayerPrefs().launchedCountSinceRatingRequest = 6;
    Tap("MainMenuButton");
    ASSERT_TRUE(Showing("RatingPanel"));
    Tap("RatingButton");
    Wait(1.0f);
    EXPECT_FALSE(Showing("RatingPanel"));
    EXPECT_EQ(OpenedURLs(),
              std::vector<std::string>{Setting(Zintra::ZintraController::MARKET_URL_GOOGLEPLAY_ZINTRA)});

    // No pause or quit is sent before this launch, so the flag must have been written when the
    // button was tapped.
    Launch();
    EXPECT_TRUE(game->PlayerPrefs().userProvidedRating) << "saved at once";
    // Enough launches since the last request to ask again, so the rating already given has to be
    // what prevents it.
    game->PlayerPrefs().launchedCountSinceRatingRequest = 20;
    Tap("TrainingButton");
    Tap("MainMenuButton");
    EXPECT_FALSE(Showing("RatingPanel"));
}

TEST_F(ZintraScreensTest, TheShareLinkOpensBothStorePagesAndStaysUntilClosed) {
    Launch();
    Tap("MainMenuButton");
    ui->GetRegisteredPanelFromName("ShareLinkPanel")->ShowPanel(true);
    Tap("GooglePlayButton");
    Tap("AppStoreButton");
    EXPECT_TRUE(Showing("ShareLinkPanel"));
    // Both addresses come from a single showing of the panel, in the order of the taps.
    EXPECT_EQ(OpenedURLs(), (std::vector<std::string>{
                                Setting(Zintra::ZintraController::BROWSER_URL_GOOGLEPLAY_ZINTRA),
                                Setting(Zintra::ZintraController::BROWSER_URL_APPLEAPPSTORE_ZINTRA)}));
    Tap("CloseButton");
    Wait(1.0f);
    EXPECT_FALSE(Showing("ShareLinkPanel"));
}

TEST_F(ZintraScreensTest, TheStoreButtonsOpenAPageThePlatformCanOpen) {
    using Zintra::ZintraController;
    const std::pair<Engine::RuntimePlatform, const char*> cases[] = {
        {Engine::RuntimePlatform::Android, ZintraController::MARKET_URL_GOOGLEPLAY_ZINTRA},
        {Engine::RuntimePlatform::IOS, ZintraController::BROWSER_URL_APPLEAPPSTORE_ZINTRA},
        {Engine::RuntimePlatform::Desktop, ZintraController::BROWSER_URL_GOOGLEPLAY_ZINTRA}};
    // Each platform gets a launch of its own, and the list of opened addresses must then hold one
    // entry, not those of the platforms before.
    for (const auto& [platform, key] : cases) {
        Launch(platform);
        Tap("MainMenuButton");
        ui->GetRegisteredPanelFromName("GameUpdateNotificationPanel")->ShowPanel(true);
        Tap("UpdateButton");
        EXPECT_EQ(OpenedURLs(), std::vector<std::string>{Setting(key)}) << Engine::PlatformName(platform);
    }
}

TEST_F(ZintraScreensTest, TheUpdateButtonOpensTheStoreAndQuitsOnlyForARequiredUpdate) {
    Launch();
    Tap("MainMenuButton");
    PanelController* notice = ui->GetRegisteredPanelFromName("GameUpdateNotificationPanel");
    notice->ShowPanel(true);
    Tap("UpdateButton");
    EXPECT_EQ(OpenedURLs().size(), 1u);
    EXPECT_FALSE(scene->App().QuitRequested());

    Wait(1.0f);
    // The notice and its button are the same as before; this flag alone marks the update as
    // required.
    game->SetCloseAppOnUpdateEvent(true);
    notice->ShowPanel(true);
    Tap("UpdateButton");
    // The count runs over the whole launch: one page from the first tap and one from this one.
    EXPECT_EQ(OpenedURLs().size(), 2u) << "the store page opens before the game quits";
    EXPECT_TRUE(scene->App().QuitRequested());
}

TEST_F(ZintraScreensTest, TheResultsShareTheRaceButNotThePerfectPiRace) {
    Launch();
    Tap("MainMenuButton");
    RaceTwentyFiveRightDigits();
    Tap("NextButton");
    Tap("ShareButton");
    ASSERT_EQ(OpenedURLs().size(), 1u);
    const std::string& url = OpenedURLs().front();
    // The address is compared at its start and its end, because the race time between them differs
    // from run to run. %20 is an encoded space and %23 an encoded # sign.
    EXPECT_EQ(url.rfind(Setting("TwitterShareAddress") +
                            "/intent/tweet?text=I%20just%20finished%20a%2025%20Pi%20Race%20in%20",
                        0),
              0u)
        << url;
    EXPECT_TRUE(url.ends_with("%23zintra&lang=en")) << url;

    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE5Button");
    game->OnNumberEntry(0); // the first digit is 3: the race is lost at once
    Wait(4.0f);
    // Whether even this lost race counts as a record decides if the trophy screen comes first, and
    // the test goes on to the results either way.
    if (game->GameState() == GameStateEnum::NewRaceRecordScreen) {
        Tap("NextButton");
    }
    ASSERT_TRUE(Showing("RaceCompletePanel"));
    // The path names the button of the results panel itself, so a button of the same name
    // elsewhere cannot be picked up.
    EXPECT_FALSE(scene->Find("PanelCanvas/RaceCompletePanel/ShareButton")->ActiveSelf());
}

TEST_F(ZintraScreensTest, RaceAgainAfterThePerfectPiRaceIsThePerfectPiRaceAgain) {
    Launch();
    Tap("MainMenuButton");
    Tap("RaceButton");
    Tap("RACE5Button");
    TypeRight(3);
    game->OnNumberEntry(0); // the fourth digit is 1: the race ends here
    Wait(4.0f);
    if (game->GameState() == GameStateEnum::NewRaceRecordScreen) {
        Tap("NextButton");
    }
    ASSERT_TRUE(Showing("RaceCompletePanel"));
    EXPECT_EQ(Label("RaceCompletePanel", "RaceDetails").rfind("Race: Perfect Pi\n", 0), 0u);
    Tap("RaceAgainButton");
    EXPECT_EQ(game->GameState(), GameStateEnum::FixedLengthRaceActive);
    EXPECT_TRUE(game->GameStateIsPerfectQuib());
    // The race runs to the last digit the game knows, so its length is that maximum and not the 3
    // digits reached before the mistake.
    EXPECT_EQ(game->CurrentRaceLength(), Zintra::PiDigits::MaxPiDigits);
}

TEST_F(ZintraScreensTest, TheTrophyScreenPutsTheRaceWorldAwayUntilTheResults) {
    Launch();
    Tap("MainMenuButton");
    RaceTwentyFiveRightDigits();
    ASSERT_EQ(game->GameState(), GameStateEnum::NewRaceRecordScreen);
    // The same layer objects are looked at before and after NextButton: the trophy screen switches
    // them off and does not destroy them.
    const auto& layers =
        scene->FindObjectOfType<Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController>()
            ->LayerControllers();
    ASSERT_FALSE(layers.empty());
    for (const auto* layer : layers) {
        EXPECT_FALSE(layer->IsActiveLayer()) << layer->Owner().Name();
    }
    Tap("NextButton");
    for (const auto* layer : layers) {
        // A layer marked as an Easter egg may be off even during play, so it is accepted in either
        // state.
        EXPECT_TRUE(layer->IsActiveLayer() || layer->IsEasterEggLayer) << layer->Owner().Name();
    }
}

TEST_F(ZintraScreensTest, TheTimerTheQuibHoldsStandsStillInTraining) {
    Launch();
    StartTraining();
    TypeRight(3);
    // Time enough for a clock that was wrongly running to show something other than zero.
    Wait(2.0f);
    ASSERT_NE(game->CustomizationTimerLabel(), nullptr);
    EXPECT_EQ(game->CustomizationTimerLabel()->Text(), "00:00.00") << "training has no clock";
}

TEST_F(ZintraScreensTest, TrainingStartsFromTheAppliedStartPoint) {
    Launch();
    StartTraining();
    // Training begins at digit 1 and shows the five digits from there.
    EXPECT_EQ(game->TrainingPiDigitsString(), "31415");
    ApplyTrainingSetting("ChangeStartPiPanelButton", "StartingPiDigitSelectionPanel", "PiDigitsInputField",
                         "100");
    EXPECT_FALSE(game->GamePaused());
    EXPECT_EQ(game->TrainingStartPiDigit(), 100);
    EXPECT_EQ(game->CurrentPiDigit(), 100);
    const Zintra::PiDigits pi;
    // Ten digits are shown: the five before the start point, 95 to 99, and five from it on, 100 to
    // 104. The dots stand for what comes before them.
    EXPECT_EQ(game->TrainingPiDigitsString(), "..." + pi.GetDigits(95, 104));
    // The digit to be entered next is set in bold in the display.
    EXPECT_NE(game->PiDisplay->Text().find("<b>" + pi.GetCorrectDigit(100) + "</b>"), std::string::npos);

    game->OnNumberEntry(-1);
    Frames(2);
    EXPECT_EQ(game->CurrentPiDigit(), 101);
    // One more than the right digit, with 9 going round to 0, is a valid digit that is sure to be
    // wrong.
    const int wrong = (pi.GetCorrectDigit(101).front() - '0' + 1) % 10;
    game->OnNumberEntry(wrong);
    Frames(2);
    EXPECT_EQ(game->CurrentPiDigit(), 100) << "a mistake goes back to the start point";
    Wait(0.5f);
    const std::vector<std::string> messages = MessageTexts(); // newest first; older ones fade behind
    // Messages from earlier steps may still be listed, so the test asks for two at least and
    // compares the newest.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Restart!");
    EXPECT_EQ(messages[1], "Correct number is " + pi.GetCorrectDigit(101) + "!");

    Tap("TrainingSettingsButton");
    Tap("ChangeStartPiPanelButton");
    EXPECT_EQ(ui->GetRegisteredPanelFromName("StartingPiDigitSelectionPanel")
                  ->GetInputFieldText("PiDigitsInputField"),
              "100")
        << "the field opens on the start point in use";
}

// One text typed into both settings, with the value each must have afterwards.
struct TrainingInputCase {
    const char* description;
    const char* text;
    int startPoint; // after applying it as a start point over a start point of 4
    int peekCount;  // after applying it as a peek count over a peek count of 4
};

class TrainingInputs : public ZintraScreensTest, public testing::WithParamInterface<TrainingInputCase> {};

TEST_P(TrainingInputs, AreAppliedFallBackOrAreRefused) {
    const TrainingInputCase& c = GetParam();
    Launch();
    StartTraining();
    // Sets both values one after the other. The waits let the settings panels close before the
    // next one is opened or the result is read.
    const auto applyBoth = [this](const std::string& text) {
        ApplyTrainingSetting("ChangeStartPiPanelButton", "StartingPiDigitSelectionPanel",
                             "PiDigitsInputField", text);
        Wait(1.0f);
        ApplyTrainingSetting("ChangePiPeekCountPanelButton", "PiDigitPeekSelectionPanel",
                             "PiDigitsPeekInputField", text);
        Wait(1.0f);
    };
    // Both start at 4, which is not a default. A refused text leaves the 4 in place, while a
    // fallback gives 1 for the start point and 5 for the peek count, so the two outcomes can be
    // told apart.
    applyBoth("4");
    applyBoth(c.text);
    EXPECT_EQ(game->TrainingStartPiDigit(), c.startPoint);
    EXPECT_EQ(game->DigitsToShowForTraining(), c.peekCount);
    EXPECT_FALSE(game->GamePaused());
    // Applying a setting also puts the training back on its start point.
    EXPECT_EQ(game->CurrentPiDigit(), c.startPoint);
}

// The two settings judge the same text differently. 0 is no start point but a valid peek count,
// which turns peeking off; 57 is a fine start point but more digits than the window can show, so
// the peek count stays 4.
INSTANTIATE_TEST_SUITE_P(
    Training, TrainingInputs,
    testing::Values(TrainingInputCase{"start_and_peek_7", "7", 7, 7},
                    TrainingInputCase{"zero_is_no_start_point_but_no_peeking", "0", 4, 0},
                    TrainingInputCase{"too_many_to_peek_in_the_window", "57", 57, 4},
                    TrainingInputCase{"not_a_number_falls_back_to_the_defaults", "-", 1, 5},
                    TrainingInputCase{"nothing_typed_changes_nothing", "", 4, 4}),
    [](const testing::TestParamInfo<TrainingInputCase>& info) {
        return std::string(info.param.description);
    });

} // namespace

// The fixture lives in the unnamed namespace closed above, but its name can still be used
// throughout the rest of this source file.
TEST_F(ZintraScreensTest, TheFriendsBoardsAddButtonOpensTheFriendsList) {
    Launch();
    Tap("MainMenuButton");
    Tap("TopScoresButton");
    ASSERT_TRUE(Showing("TopScoresPanelFriends"));
    // Makes sure that the panel is not open beforehand, so that its appearance below is the
    // button's doing.
    ASSERT_FALSE(Showing("EditFriendsPanel"));
    Tap("AddFriendButton");
    Wait(1.0f);
    EXPECT_TRUE(Showing("EditFriendsPanel"));
}
