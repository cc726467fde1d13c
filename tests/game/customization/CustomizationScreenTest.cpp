// The customization screen and menu in the shipped game (quib.json, game.json, game-panels.json,
// customization-panels.json): the tabs and their rows of choices, pressing a choice, touching the
// Quib, the race time on the chosen timer and the choices kept across launches.

#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ZintraController.h"
#include "game/customization/QuibCustomTabViewPanelController.h"
#include "game/customization/ZintraCustomizationManager.h"
#include "game/screens/ZintraScreens.h"
#include "library/customization/CustomObjectPreferences.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/ScrollableDynamicContentController.h"
#include "library/ui/ToggleButtonController.h"
#include "library/ui/UserInterfaceManager.h"
#include "tests/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Orvalis::UserInterface::PanelSystem::UserInterfaceManager;
using Zintra::GameStateEnum;
using Zintra::QuibCustomTabViewPanelController;

// Each test starts with the game launched. The helpers go through the current game and scene on
// each call, so they can be used again after Relaunch.
class CustomizationScreen : public TestSupport::ShippedGame {
protected:
    CustomizationScreen() { Launch(); }

    // A clean close of the run before, then a fresh run on the same data folder.
    void Relaunch() {
        Quit();
        Launch();
    }
    // From the first launch's welcome panel through the menu onto the customization screen.
    void EnterScreen() {
        // The welcome panel is tapped away only if it is up, so this also works from the main menu
        // and after a relaunch. A failed assertion here ends this helper, not the calling test.
        if (ui->GetRegisteredPanelFromName("FirstPlayPanel")->IsShowing()) {
            Tap("MainMenuButton");
        }
        Tap("CustomizeButton");
        Tap("CustomizeQuibButton");
        ASSERT_EQ(game->GameState(), GameStateEnum::QuibCustomization);
    }
    QuibCustomTabViewPanelController& Screen() const { return *game->customizeQuibRegisteredPanel; }
    // The tab's name is also the name of the part it customizes, which is what the tests compare
    // with.
    std::string ShowingTab() const { return Screen().GetTabPanel(Screen().TabIndexShowing())->Name(); }
    // The name must exist below the puppet, because the result of the search is dereferenced
    // unchecked.
    Engine::SceneObject& Part(const std::string& name) const {
        return *scene->Find("PlayerPuppet")->FindDescendant(name);
    }
    const std::string& Sprite(const std::string& part) const {
        return Part(part).GetComponent<Engine::SpriteRenderer>()->sprite;
    }
    Orvalis::Customization::CustomObjectPreferences& Prefs() const { return *game->CustomPrefs(); }
    // A part without a record gives "(none)", so a comparison fails with a readable value instead
    // of dereferencing null.
    std::string Selection(const std::string& part) const {
        const auto* selection = Prefs().GetCustomObjectSelection(part);
        return selection != nullptr ? selection->CustomObjectDetailsCollectionName : "(none)";
    }
    // Holds the touch on a world point for one frame.
    void TouchWorld(Engine::Vector3 point) {
        // Touch input is in screen coordinates, so the point goes through the main camera. The
        // second frame releases the touch, which keeps successive calls separate.
        const Engine::Vector3 screen = Engine::Camera::Main(*scene)->WorldToScreenPoint(point);
        scene->Input().SetTouch(true, {screen.x, screen.y});
        Frames(1);
        scene->Input().SetTouch(false, {screen.x, screen.y});
        Frames(1);
    }
};

TEST_F(CustomizationScreen, AFirstStartRecordsOneSelectionPerPartThatTheNextLaunchReads) {
    const char* defaults[][2] = {{"Headband", "None"},       {"Filling", "Cherry"},   {"Eyes", "Eyes"},
                                 {"Timer", "Torvish Black"}, {"Accessories", "None"}, {"Eyewear", "None"}};
    // Counted before the relaunch too, to show that the first start itself made the records.
    ASSERT_EQ(Prefs().customAppearanceSelections.size(), std::size(defaults));
    Relaunch();
    ASSERT_EQ(Prefs().customAppearanceSelections.size(), std::size(defaults));
    for (const auto& [part, choice] : defaults) {
        EXPECT_EQ(Selection(part), choice) << part;
    }
    // Had the second start filled in defaults again rather than read the saved ones, the
    // preferences would be marked as modified.
    EXPECT_FALSE(Prefs().IsModified) << "a second start has nothing to record";
}

TEST_F(CustomizationScreen, TheFirstEntryBuildsOneTabPerPartWithOneToggleAChoiceAndTheSavedOnesSelected) {
    EnterScreen();
    const struct {
        const char* tab;
        size_t toggles;
        const char* title;
    } tabs[] = {{"Headband", 5, "Head Customization"},
                {"Filling", 4, "Body Customization"},
                {"Eyes", 9, "Eyes Customization"},
                {"Timer", 5, "Timer Customization"},
                {"Accessories", 10, "Accessories Customization"},
                {"Eyewear", 11, "Eyewear Customization"}};
    // Stops the test on a wrong count, which also keeps tabs[i] below within the table.
    ASSERT_EQ(Screen().TabPanelCount(), static_cast<int>(std::size(tabs)));
    EXPECT_EQ(ShowingTab(), "Headband");
    for (int i = 0; i < Screen().TabPanelCount(); ++i) {
        const auto& tab = tabs[i];
        EXPECT_EQ(Screen().GetTabPanel(i)->Name(), tab.tab);
        auto* row = Screen().ContentFor(tab.tab);
        ASSERT_NE(row, nullptr) << tab.tab;
        EXPECT_EQ(row->ScrollViewItems().size(), tab.toggles) << tab.tab;
        EXPECT_EQ(row->SelectedItemIndex(), 0) << tab.tab << ": the default is the saved choice";
        // The title label is shared by the tabs and follows the one showing, so the tab has to be
        // opened before its title is read.
        Screen().ShowTabPanel(i);
        EXPECT_EQ(Screen().TextLabelList()[0]->GetText(), tab.title);
    }
    // A toggle is identified as part, dot, choice; the same strings are what the other tests pass
    // to Tap.
    EXPECT_EQ(Screen().ContentFor("Eyewear")->ScrollViewItems().back()->IdentificationString,
              "Eyewear.VR Goggles");
}

TEST_F(CustomizationScreen, ASavedChoiceIsPreselectedOnTheNextLaunchWithoutRecordingAnything) {
    EnterScreen();
    Screen().ShowTabPanel("Eyes");
    // Googly Eyes is the seventh choice, hence index 6 after the relaunch.
    Tap("Eyes.Googly Eyes");
    Tap("BackButton");
    Relaunch();
    EnterScreen();
    EXPECT_EQ(Screen().ContentFor("Eyes")->SelectedItemIndex(), 6);
    EXPECT_EQ(Sprite("Eyes"), "quibAccessories-04_5");
    // Selecting the saved toggle while the rows are built must not count as a new choice, or
    // merely opening the screen would leave something to save.
    EXPECT_FALSE(Prefs().IsModified);
}

TEST_F(CustomizationScreen, ASavedChoiceThatNoLongerExistsLeavesTheDefaultShownRecordedAndSelected) {
    // Written straight into the preferences, since no toggle offers this name, and saved so that
    // the next launch finds it.
    Prefs().UpdateCustomObjectPreferences("Eyes", "Laser Eyes");
    game->Preferences()->SavePreferences();
    Relaunch();
    EXPECT_EQ(Sprite("Eyes"), "QuibParts_1");
    // The unknown name is not kept: the default takes its place in the record as well as on the
    // Quib.
    EXPECT_EQ(Selection("Eyes"), "Eyes");
    EnterScreen();
    EXPECT_EQ(Screen().ContentFor("Eyes")->SelectedItemIndex(), 0);
}

TEST_F(CustomizationScreen, EnteringAgainBuildsNothingTwiceAndShowsTheBalanceOfThatMoment) {
    EnterScreen();
    EXPECT_EQ(Screen().TextLabelList()[1]->GetText(), "0 Quib Points");
    Tap("BackButton");
    ASSERT_EQ(game->GameState(), GameStateEnum::MainMenu);
    // Deposited while the menu is showing, so the new balance can only appear through the next
    // entry to the screen.
    game->Preferences()->gameCurrencyPreferences.DepositCoins(250, 0, "test", "test deposit");
    EnterScreen();
    EXPECT_EQ(Screen().TabPanelCount(), 6);
    EXPECT_EQ(Screen().ContentFor("Eyewear")->ScrollViewItems().size(), 11u);
    // Counts the siblings in the scene as well as the row's own list, so toggles built a second
    // time would be noticed even if the list had dropped them.
    EXPECT_EQ(Screen().ContentFor("Eyewear")->ScrollViewItems().front()->Owner().Parent()->Children().size(),
              12u)
        << "eleven toggles and the hidden template";
    EXPECT_EQ(Screen().TextLabelList()[1]->GetText(), "250 Quib Points");
    game->Preferences()->gameCurrencyPreferences.DepositCoins(5, 0, "test", "test deposit");
    // With the screen already open, the label is brought up to date by this call rather than by
    // entering.
    game->Screens()->UpdateQuibPointsDisplayed();
    EXPECT_EQ(Screen().TextLabelList()[1]->GetText(), "255 Quib Points") << "the shown balance follows";
}

TEST_F(CustomizationScreen, BlueShadesAreShownAtOnceRecordedAndWrittenByTheBackButton) {
    EnterScreen();
    Screen().ShowTabPanel("Eyewear");
    Tap("Eyewear.Blue Shades");
    // Checked before leaving the screen: the sprite and the record change with the tap, while the
    // save waits for the back button.
    EXPECT_EQ(Sprite("Eyewear"), "quibAccessories-03_0");
    EXPECT_EQ(Selection("Eyewear"), "Blue Shades");
    Tap("BackButton");
    EXPECT_EQ(game->GameState(), GameStateEnum::MainMenu);
    EXPECT_FALSE(Prefs().IsModified) << "the back button saved";
    Relaunch();
    EXPECT_EQ(Selection("Eyewear"), "Blue Shades");
    EXPECT_EQ(Sprite("Eyewear"), "quibAccessories-03_0");
}

TEST_F(CustomizationScreen, TouchingAPartOpensItsTabAndTheSkyDoesNothing) {
    EnterScreen();
    const auto centre = [this](const char* part) { return Part(part).Position(); };
    TouchWorld(centre("Eyes"));
    EXPECT_EQ(ShowingTab(), "Eyes");
    TouchWorld(centre("Headband"));
    EXPECT_EQ(ShowingTab(), "Headband");
    // The phone in the Quib's hand stands for the Timer tab, whose name differs from the touched
    // object's.
    TouchWorld(centre("TorvishPhone"));
    EXPECT_EQ(ShowingTab(), "Timer");
    // Three units above the eyes there is no part to hit, so the tab from the touch before stays
    // open.
    TouchWorld(centre("Eyes") + Engine::Vector3{0.0f, 3.0f, 0.0f});
    EXPECT_EQ(ShowingTab(), "Timer") << "a touch on the sky";

    Screen().ShowTabPanel("Eyewear");
    Tap("Eyewear.Round Glasses");
    TouchWorld(centre("Eyes"));
    // Eyewear was already showing, so staying there means that the touch did not go through to the
    // eyes. Once None is chosen, the same point opens Eyes.
    EXPECT_EQ(ShowingTab(), "Eyewear") << "worn glasses cover the eyes";
    Tap("Eyewear.None");
    TouchWorld(centre("Eyes"));
    EXPECT_EQ(ShowingTab(), "Eyes");
}

TEST_F(CustomizationScreen, TheRaceTimeGoesToTheChosenTimerAndBackToThePhone) {
    auto* catalog = game->CustomizationManager();
    ASSERT_NE(catalog, nullptr);
    Engine::WorldText* phone = Part("TorvishPhone").GetComponentInChildren<Engine::WorldText>();
    // The stopwatch is inactive until it is chosen, so the search has to include inactive objects.
    Engine::WorldText* stopwatch = Part("StopWatch").GetComponentInChildren<Engine::WorldText>(true);
    EXPECT_EQ(game->CustomizationTimerLabel(), phone);
    EnterScreen();
    Screen().ShowTabPanel("Timer");
    Tap("Timer.Stopwatch");
    EXPECT_EQ(game->CustomizationTimerLabel(), stopwatch);
    Tap("BackButton");
    game->OnDistanceRaceSelected(25);
    game->OnNumberEntry(3);
    Frames(90);
    // Shows that the clock has run; two labels both standing at zero would agree in the next check
    // without proving anything.
    EXPECT_NE(stopwatch->Text(), "00:00.00");
    EXPECT_EQ(stopwatch->Text(), game->TimerText->Text()) << "the held stopwatch and the corner agree";

    // Switches timers in the middle of the race, so the phone has to take over a running time, not
    // a fresh one.
    catalog->GetCustomObject("Timer")->SetActiveCollection("Quib Phone Black");
    Frames(30);
    EXPECT_EQ(game->CustomizationTimerLabel(), phone);
    EXPECT_EQ(phone->Text(), game->TimerText->Text());
    EXPECT_EQ(Sprite("TorvishPhone"), "QuibTrackerPhoneBlack");
}

TEST_F(CustomizationScreen, PastAnHourTheHeldTimerShrinksItsClockToTheWidthOfAMinuteClock) {
    Engine::WorldText* phone = Part("TorvishPhone").GetComponentInChildren<Engine::WorldText>();
    // Taken before the race, as the width that the longer text must fit into later.
    const float minuteClockWidth = phone->GetRenderedValues().x;
    game->OnDistanceRaceSelected(25);
    game->OnNumberEntry(3);
    // Minute-long frames: the clock only has to pass the hour.
    for (int minute = 0; minute < 62; ++minute) {
        scene->RunFrame(60.0f);
    }
    Frames(1);
    // Only the length is compared: 11 characters with the hour against 8 in a minute clock.
    ASSERT_EQ(phone->Text().size(), std::string("01:02:00.00").size());
    EXPECT_EQ(phone->Text(), game->TimerText->Text());
    // The text's own width times the label's scale is the width seen; the factor 1.001 allows for
    // rounding.
    EXPECT_LE(phone->GetRenderedValues().x * phone->Owner().LocalScale().x, minuteClockWidth * 1.001f);

    game->OnDistanceRaceSelected(25);
    Frames(1);
    EXPECT_EQ(phone->Text(), "00:00.00");
    EXPECT_FLOAT_EQ(phone->Owner().LocalScale().x, 1.0f) << "a new race shows the clock at full size";
}

TEST_F(CustomizationScreen, TheMenuShowsTheNameAndAnEditChangesNothing) {
    Tap("MainMenuButton");
    Tap("CustomizeButton");
    auto* menu = game->customizationMenuRegisteredPanel;
    ASSERT_TRUE(menu->IsShowing());
    EXPECT_EQ(menu->GetInputFieldText(0), "Quib");
    menu->SetInputFieldText(0, "Pumpkin");
    Tap("CancelButton");
    // The panel may still be playing its closing animation right after the tap, so closing counts
    // as dismissed here.
    EXPECT_FALSE(menu->IsShowing() && !menu->IsClosing());
    EXPECT_EQ(game->PlayerPrefs().ZintraName, "Quib");
    // Gives the panel time to finish closing before the menu is opened again.
    Frames(30);
    Tap("CustomizeButton");
    // The field is filled from the stored name again, so the abandoned "Pumpkin" does not
    // reappear.
    EXPECT_EQ(menu->GetInputFieldText(0), "Quib");
    scene->Input().PressKey(Engine::KeyCode::Back);
    Frames(30);
    EXPECT_EQ(game->GameState(), GameStateEnum::MainMenu) << "the back key is the cancel button";
    EXPECT_FALSE(menu->IsShowing());
}

} // namespace
