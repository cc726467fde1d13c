// Real touches and the back key on the shipped game's screens: a touch that pauses a race must not
// also press the pause panel that appears under it, a double tap must not fall through to the
// screen that replaces the first tap's, and a dialog closed over a menu must not take its back key.

#include "engine/scene/Scene.h"
#include "engine/ui/UiQueries.h"
#include "game/ZintraController.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "tests/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvalis::UserInterface::PanelSystem::PanelController;
using Zintra::GameStateEnum;

class ScreenTouchesTest : public TestSupport::ShippedGame {
protected:
    void SetUp() override {
        Launch();
        Tap("MainMenuButton"); // the first launch's welcome panel
        Wait(1.0f);
    }

    bool Showing(const std::string& name) const {
        for (PanelController* panel : ui->InUsePanelStack()) {
            if (panel->PanelName() == name) {
                return panel->IsShowing() && !panel->IsClosing();
            }
        }
        return false;
    }
    // Where a tap on the topmost visible button of that name lands, in screen pixels.
    Engine::Vector2 CentreOf(const std::string& button) {
        const auto found = Engine::UiQueries::FindTopmostButton(*scene, button);
        EXPECT_TRUE(found) << button;
        return found ? found->center : Engine::Vector2{};
    }
    // A finger down for two frames, as a quick tap is.
    void Touch(Engine::Vector2 at) {
        scene->Input().SetTouch(true, at);
        Frames(2);
        scene->Input().SetTouch(false, at);
        Frames(1);
    }
    void DoubleTap(Engine::Vector2 at) {
        Touch(at);
        Wait(0.1f);
        Touch(at);
    }
};

TEST_F(ScreenTouchesTest, ATouchThatPausesTheRaceDoesNotPressThePausePanelThatAppearsUnderIt) {
    struct Case {
        const char* what;
        bool training;
        const char* buttonUnderTheFinger;
    };
    for (const Case& c : {Case{"race, where MAIN MENU appears", false, "MainMenuButton"},
                          Case{"race, where KEEP RUNNING appears", false, "UnPauseButton"},
                          Case{"training, where MAIN MENU appears", true, "MainMenuButton"}}) {
        if (c.training) {
            Tap("TrainingButton");
            Tap("LearnPiButton");
        } else {
            Tap("RaceButton");
            Tap("RACE0Button");
        }
        game->OnNumberEntry(-1);
        Frames(3);
        // Where the pause panel's button will be, found with the panel up once.
        scene->Input().PressKey(Engine::KeyCode::Back);
        Frames(1);
        const Engine::Vector2 at = CentreOf(c.buttonUnderTheFinger);
        Tap("UnPauseButton");
        Wait(1.0f);
        ASSERT_FALSE(game->GamePaused()) << c.what;

        Touch(at);
        Wait(1.0f);
        EXPECT_EQ(game->GameState(),
                  c.training ? GameStateEnum::Training : GameStateEnum::FixedLengthRaceActive)
            << c.what;
        EXPECT_TRUE(game->GamePaused()) << c.what;
        EXPECT_TRUE(Showing("RacePausedPanel")) << c.what;

        Tap("MainMenuButton");
        Wait(1.0f);
        ASSERT_EQ(game->GameState(), GameStateEnum::MainMenu);
    }
}

TEST_F(ScreenTouchesTest, ADoubleTapOnAButtonThatReplacesItsScreenActsOnce) {
    Tap("RaceButton");
    Tap("RACE0Button");
    for (int i = 0; i < 25; ++i) {
        game->OnNumberEntry(-1);
        Frames(3);
    }
    Wait(8.0f);
    Tap("NextButton");
    Wait(1.0f);
    ASSERT_TRUE(Showing("RaceCompletePanel"));

    DoubleTap(CentreOf("MainMenuButton"));
    Wait(1.0f);
    EXPECT_TRUE(Showing("TitleScreen")) << "the results' MAIN MENU";
    EXPECT_FALSE(Showing("RaceSelectPanel"));

    DoubleTap(CentreOf("RaceButton"));
    Wait(1.0f);
    EXPECT_TRUE(Showing("RaceSelectPanel")) << "the title's RACE";
    EXPECT_EQ(game->GameState(), GameStateEnum::MainMenu) << "no race was started from under the finger";

    DoubleTap(CentreOf("MainMenuButton"));
    Wait(1.0f);
    EXPECT_TRUE(Showing("TitleScreen")) << "the race selection's MAIN MENU";
    EXPECT_FALSE(Showing("RaceSelectPanel"));
}

TEST_F(ScreenTouchesTest, TheBackKeyLeavesAMenuAfterADialogOpenedFromItWasClosed) {
    struct Case {
        const char* what;
        std::vector<const char*> taps;
    };
    const std::vector<Case> cases{
        {"how to play, got it", {"HowToPlayButton", "CloseButton"}},
        {"how to play, race types, close", {"HowToPlayButton", "RaceTypesButton", "CloseButton"}},
    };
    for (const Case& c : cases) {
        Tap("TrainingButton");
        for (const char* button : c.taps) {
            Touch(CentreOf(button));
            Wait(1.0f);
        }
        ASSERT_TRUE(Showing("TrainingMenuPanel")) << c.what;
        scene->Input().PressKey(Engine::KeyCode::Back);
        Wait(1.0f);
        EXPECT_FALSE(Showing("TrainingMenuPanel")) << c.what;
        EXPECT_TRUE(Showing("TitleScreen")) << c.what;
    }
}

} // namespace
