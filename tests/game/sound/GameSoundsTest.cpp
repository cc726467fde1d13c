// The shipped game's sounds on the mixer (SDL's dummy driver), read back from the scene's audio.
#include "game/sound/GameSounds.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ZintraController.h"
#include "game/race/PiDigits.h"
#include "game/sound/SoundCues.h"
#include "game/sound/SoundSwitchFile.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "tests/game/ShippedGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// Tests launch the shipped game through the base fixture, drive it with taps and key presses, and
// then compare the names of the sounds that reached the scene's audio.
class GameSoundsTest : public TestSupport::ShippedGame {
protected:
    // Taking the history also empties it, so a call returns just the names since the previous
    // call. Tests that discard the result do so to drop the sounds of their own setup.
    std::vector<std::string> Played() { return scene->Audio().TakeHistory().names; }

    // Keeps the order and the repeats, so a result can be compared with an exact list even when
    // other kinds of sound were played in between.
    static std::vector<std::string> Only(const std::vector<std::string>& played, std::string_view prefix) {
        std::vector<std::string> kept;
        std::copy_if(played.begin(), played.end(), std::back_inserter(kept),
                     [prefix](const std::string& name) { return name.starts_with(prefix); });
        return kept;
    }

    // Takes the characters '0' to '9' and nothing else: DigitNote has no note for other values,
    // and its result is dereferenced unchecked.
    static std::vector<std::string> NotesOf(std::string_view digits) {
        std::vector<std::string> notes;
        for (char digit : digits) {
            notes.emplace_back(*Zintra::SoundCues::DigitNote(digit - '0'));
        }
        return notes;
    }

    // Needs a first launch with the welcome panel still up. The history is dropped at the end, so
    // the clicks that led here don't show up in what a test reads next.
    void StartRace(const std::string& raceButton = "RACE0Button") {
        Tap("MainMenuButton"); // the first launch's welcome panel
        Tap("RaceButton");
        Tap(raceButton);
        Wait(1.0f);
        (void)Played();
    }

    // Each digit gets six frames before the next is pressed, and the last gets them too, so its
    // sound is in the history when this returns.
    void Type(std::string_view digits) {
        for (char digit : digits) {
            scene->Input().PressKey(Engine::Input::DigitKey(digit - '0'));
            Frames(6);
        }
    }

    // The icon is looked up under a named panel because the title screen and the pause panel each
    // have a SoundIcon of their own.
    Engine::Image& SwitchIcon(const std::string& panel) {
        Engine::SceneObject* icon =
            ui->GetRegisteredPanelFromName(panel)->Owner().FindDescendant("SoundIcon");
        EXPECT_NE(icon, nullptr) << panel;
        return *icon->GetComponent<Engine::Image>();
    }

    // Begins with the digits 3, 1, 4 and has no decimal point in the stretches used here, which go
    // straight to Type and NotesOf.
    const std::string_view pi = Zintra::PiDigits::PiString;
};

TEST_F(GameSoundsTest, ARacePlaysPisMelodyTicksTheTenthFlagsAndEndsWithBothFanfares) {
    Launch();
    StartRace();
    Type(pi.substr(0, 25));
    Wait(8.0f); // the runner reaches the last flag; the first record earns the trophy
    // The checks below count on the trophy screen having been reached, so the test stops here if
    // it was not.
    ASSERT_EQ(game->GameState(), Zintra::GameStateEnum::NewRaceRecordScreen);
    const std::vector<std::string> played = Played();
    EXPECT_EQ(Only(played, "digit-"), NotesOf(pi.substr(0, 25)));
    // The 25 digits pass the tenth flag at 10 and at 20, hence two ticks; the end at 25 is no
    // multiple of ten and adds none.
    EXPECT_THAT(Only(played, "flag-"), ElementsAre("flag-tick", "flag-tick"));
    EXPECT_THAT(Only(played, "finish"), ElementsAre("finish"));
    EXPECT_THAT(Only(played, "record"), ElementsAre("record"));
    // The exact lists above prove that both fanfares sound once, but not which comes first. Their
    // places in the full history settle that.
    const auto finish = std::find(played.begin(), played.end(), "finish");
    EXPECT_LT(finish, std::find(played.begin(), played.end(), "record"));
    EXPECT_THAT(played, Not(Contains("mistake")));
}

TEST_F(GameSoundsTest, AMistakeSoundsAtOnceAndTheFallJustAfter) {
    Launch();
    StartRace();
    Type("31");
    (void)Played();
    // After 31 the right digit is 4, so 9 is a mistake. The exact match shows that the wrong digit
    // plays no note, and that the fall is still to come after the six frames Type waits.
    Type("9");
    EXPECT_THAT(Played(), ElementsAre("mistake"));
    // The mistake was already taken from the history, so the fall has to be the one sound of this
    // wait.
    Wait(Zintra::GameSounds::FALL_DELAY_SECONDS);
    EXPECT_THAT(Played(), ElementsAre("fall"));
}

TEST_F(GameSoundsTest, InTrainingAMistakeSoundsWithoutAFall) {
    Launch();
    Tap("MainMenuButton");
    Tap("TrainingButton");
    Tap("LearnPiButton");
    Wait(1.0f);
    (void)Played();
    Type("31");
    EXPECT_THAT(Only(Played(), "digit-"), ElementsAre("digit-3", "digit-1"));
    // The third digit should be 4. The extra second gives a late fall time to appear, and the
    // exact list below would catch it.
    Type("8");
    Wait(1.0f);
    EXPECT_EQ(game->ErrorCount(), 1);
    EXPECT_THAT(Played(), ElementsAre("mistake"));
}

TEST_F(GameSoundsTest, PanelButtonsClickAndTheNumberPadPlaysNotesInstead) {
    Launch();
    Tap("MainMenuButton");
    EXPECT_THAT(Played(), ElementsAre("click"));
    Tap("RaceButton");
    Tap("RACE0Button");
    Wait(1.0f);
    (void)Played();
    Tap("Key3Button");
    Tap("Key1Button");
    // Taps 3 and 1 are right and 7 is wrong, so two notes and a mistake are expected, and none of
    // the three key buttons may click.
    Tap("Key7Button");
    const std::vector<std::string> played = Played();
    EXPECT_THAT(played, Not(Contains("click")));
    EXPECT_THAT(Only(played, "digit-"), ElementsAre("digit-3", "digit-1"));
    EXPECT_THAT(played, Contains("mistake"));
}

TEST_F(GameSoundsTest, TheSurprisesEachHaveTheirSound) {
    Launch();
    StartRace("RACE1Button");
    Type(pi.substr(0, 80));
    Wait(6.0f);
    const std::vector<std::string> played = Played();
    // Looks for each name anywhere in the history, because notes, ticks and other sounds of the 80
    // digits are mixed in with the surprises.
    for (const char* surprise : {"ufo", "running-bear", "popup-bear"}) {
        EXPECT_THAT(played, Contains(surprise));
    }
}

TEST_F(GameSoundsTest, SwitchedOffOnThePausePanelARacePlaysNothingAndTheSwitchOutlivesARelaunch) {
    Launch();
    StartRace();
    Type("314");
    scene->Input().PressKey(Engine::KeyCode::Back);
    Frames(2);
    ASSERT_TRUE(game->GamePaused());
    EXPECT_EQ(SwitchIcon("RacePausedPanel").Sprite(), "sound_on");
    Tap("SoundSwitchButton");
    // The icon must follow the tap at once. What was played up to the switch is then dropped, so
    // the silence checked below starts here.
    EXPECT_EQ(SwitchIcon("RacePausedPanel").Sprite(), "sound_off");
    (void)Played();
    Tap("UnPauseButton");
    // With 314 already typed, these digits continue pi correctly as 31415926. The next one is 5,
    // so the 0 that follows is a mistake: both the notes and the mistake sounds are put to the
    // test.
    Type("15926");
    Type("0");
    Wait(2.0f);
    EXPECT_THAT(Played(), IsEmpty());
    // A second SoundSwitchFile reads the folder while the game is still running, so the choice has
    // to be on disk before Quit.
    EXPECT_FALSE(Zintra::SoundSwitchFile(data.Path()).Load());

    Quit();
    Launch();
    EXPECT_FALSE(scene->Audio().IsOn());
    EXPECT_EQ(SwitchIcon("TitleScreen").Sprite(), "sound_off");
    Tap("SoundSwitchButton");
    EXPECT_TRUE(scene->Audio().IsOn());
    EXPECT_EQ(SwitchIcon("TitleScreen").Sprite(), "sound_on");
    // The tap that turns the sound on is itself heard, so the click must come after the switch has
    // taken effect. Nothing else may have sounded since the relaunch.
    EXPECT_THAT(Played(), ElementsAre("click"));
    EXPECT_TRUE(Zintra::SoundSwitchFile(data.Path()).Load());
}

TEST_F(GameSoundsTest, InADevelopmentBuildF8FlipsTheSwitchAndSaysWhereItStands) {
    const auto pressF8 = [this] {
        scene->Input().PressKey(Engine::KeyCode::F8);
        Frames(2);
    };
    Launch();
    pressF8();
    EXPECT_TRUE(scene->Audio().IsOn()) << "not a development build";

    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the next launch reads them.
    std::ofstream(data.Path() / "no-settings.json") << R"({"DevelopmentBuild": true})";
    Launch();
    pressF8();
    EXPECT_FALSE(scene->Audio().IsOn());
    // The key does more than mute the running game: its choice is saved in the same file as the
    // one made with the button.
    EXPECT_FALSE(Zintra::SoundSwitchFile(data.Path()).Load());
    EXPECT_TRUE(log.Contains("Sound: off"));
    pressF8();
    EXPECT_TRUE(scene->Audio().IsOn());
    EXPECT_TRUE(log.Contains("Sound: on"));
}

} // namespace
