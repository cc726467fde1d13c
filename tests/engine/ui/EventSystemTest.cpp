/*
 * Checks which element receives a touch, and what the rest of the game learns about it. The first
 * tests cover overlap: sibling order, canvas order, labels, canvas groups and the search for a
 * tappable button by name. The later ones add a component that stands ahead of the UI in the
 * scene, records whether a touch was consumed and can change the scene as a touch begins. With it
 * they check that a button appearing under the finger is not clicked by the same touch, nor by a
 * quick second tap.
 */
#include "engine/ui/EventSystem.h"

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

class EventSystemTest : public ::testing::Test {
protected:
    Button& AddCountingButton(const std::string& name, SceneObject* parent, Vector2 size,
                              Vector2 position = {}) {
        Button& button = ui.AddButton(name, parent, size, position);
        // Names are appended in click order with a space after each, so one string comparison
        // checks which buttons were clicked, how often and in what order.
        button.OnClick().AddListener([this, name] { clicked += name + " "; });
        return button;
    }

    TestSupport::UiTestScene ui;
    std::string clicked;
};

TEST_F(EventSystemTest, TheLaterSiblingIsOnTopAndTakesTheTouch) {
    AddCountingButton("Back", nullptr, {200, 200});
    Button& front = AddCountingButton("Front", nullptr, {100, 100});
    ui.Tap({540, 960});
    // This is 140 pixels above the centre. At two pixels per unit Front reaches only 100 pixels up
    // and Back 200.
    ui.Tap({540, 1100}); // outside Front, inside Back
    // As first sibling Front now lies under Back, so the same spot gives a different button.
    front.Owner().SetAsFirstSibling();
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "Front Back Back ");
}

TEST_F(EventSystemTest, ALabelOnAButtonLetsTheTouchThroughToTheButton) {
    Button& button = AddCountingButton("Play", nullptr, {200, 100});
    // The label covers the whole button and comes after it in the tree, so it would take the touch
    // if text blocked touches.
    ui.AddRect("Label", &button.Owner(), {200, 100}).Owner().AddComponent<Text>().SetText("Play");
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "Play ");
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhatBlocksAndWhatReacts) {
    AddCountingButton("Under", nullptr, {200, 200});
    SceneObject& overlay = ui.AddRect("Overlay", nullptr, {540, 960}).Owner();
    overlay.AddComponent<Image>();
    AddCountingButton("Inner", &overlay, {100, 100});
    CanvasGroup& group = overlay.AddComponent<CanvasGroup>();

    // The overlay fills the screen. Its group stops Inner from reacting, but the touch must not
    // fall through to Under either.
    group.interactable = false;
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "") << "the overlay still blocks, its button does not react";
    group.blocksRaycasts = false;
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "Under ");
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsOnTop) {
    SceneObject& popupCanvas = ui.scene.CreateObject("Popup");
    popupCanvas.AddComponent<Canvas>().sortingOrder = 1;
    AddCountingButton("OnPopup", &popupCanvas, {100, 100});
    // By order in the tree alone the popup would now lie underneath, so only its sorting order can
    // put it on top.
    popupCanvas.SetAsFirstSibling();
    AddCountingButton("OnMain", nullptr, {100, 100});
    ui.Tap({540, 960});
    EXPECT_EQ(clicked, "OnPopup ");
}

TEST_F(EventSystemTest, FindsTheTopmostTappableButtonByName) {
    // Of three buttons with the same name only this one can be tapped: the second lies under Cover
    // and the third is inactive. Its centre is at 540 - 100 * 2 = 340.
    AddCountingButton("Ok", nullptr, {100, 100}, {-100, 0});
    Button& covered = AddCountingButton("Ok", nullptr, {100, 100}, {100, 0});
    Button& hidden = AddCountingButton("Ok", nullptr, {100, 100}, {0, 300});
    hidden.Owner().SetActive(false);
    ui.AddRect("Cover", nullptr, {100, 100}, {100, 0}).Owner().AddComponent<Image>();

    const auto found = UiQueries::FindTopmostButton(ui.scene, "Ok");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->center, (Vector2{340, 960}));
    EXPECT_NE(found->element, &covered);
    ui.Tap(found->center);
    EXPECT_EQ(clicked, "Ok ");

    found->element->SetInteractable(false);
    // The covered and the hidden button do not step in once the only tappable one is off.
    EXPECT_FALSE(UiQueries::FindTopmostButton(ui.scene, "Ok"));
    EXPECT_FALSE(UiQueries::FindTopmostButton(ui.scene, "Missing"));
}

// Game code that comes before the user interface in its scene file, as the race controller does:
// what its Update sees of each frame of a touch, and what it does when one begins.
class TouchWatcher : public Component {
public:
    std::function<void()> onTouchDown;
    // Per frame of a touch (down to up): whether the UI had consumed it.
    std::vector<bool> consumed;

protected:
    void Update() override {
        const Engine::Input& input = Input();
        // The frame of the release is counted as well, so that a touch is recorded up to its very
        // end.
        if (input.TouchHeld() || input.TouchWentUp()) {
            consumed.push_back(input.UiConsumedTouch());
        }
        if (input.TouchWentDown() && onTouchDown) {
            onTouchDown();
        }
    }
};

class UiPhaseTest : public EventSystemTest {
protected:
    UiPhaseTest() {
        SceneObject& object = ui.scene.CreateObject("Game");
        // The watcher has to stand ahead of the canvas, because the tests ask what an Update that
        // comes before the UI sees of the touch.
        object.SetAsFirstSibling();
        watcher = &object.AddComponent<TouchWatcher>();
    }
    // A touch held for a few frames, then lifted.
    void Press(Vector2 at) {
        // Makes three frames, down, held and up, which is why three consumed entries are expected
        // for one press.
        ui.Touch(true, at);
        ui.Frame();
        ui.Touch(false, at);
    }
    void Wait(double seconds) {
        // Counts 60 frames to a second and cuts off the fraction: 0.1 gives 6 frames and 0.5 gives
        // 30.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            ui.Frame();
        }
    }

    TouchWatcher* watcher = nullptr;
};

TEST_F(UiPhaseTest, ATouchTheUiTookIsConsumedInEveryUpdateOfItsFramesAndOthersAreLeftToTheGame) {
    AddCountingButton("Pad", nullptr, {100, 100}, {0, -300});
    ui.AddRect("Picture", nullptr, {100, 100}, {0, 300}).Owner().AddComponent<Image>();
    struct Case {
        const char* what;
        Vector2 at;
        bool consumed;
    };
    // The points follow from the offsets at two pixels per unit: 960 - 600 = 360 for the button
    // and 960 + 600 = 1560 for the picture. A picture without a button leaves the touch to the
    // game.
    for (const Case& c : {Case{"a button", {540, 360}, true}, Case{"a plain picture", {540, 1560}, false},
                          Case{"nothing", {100, 960}, false}}) {
        watcher->consumed.clear();
        Press(c.at);
        EXPECT_EQ(watcher->consumed, std::vector<bool>(3, c.consumed)) << c.what;
    }
    EXPECT_EQ(clicked, "Pad ");
}

TEST_F(UiPhaseTest, APanelShownAsATouchBeginsGetsNoneOfThatTouch) {
    Button& pause = AddCountingButton("MainMenu", nullptr, {200, 100});
    pause.Owner().SetActive(false);
    // Runs in the watcher's Update on the frame the touch begins, so the button appears while the
    // finger is already down at its place.
    watcher->onTouchDown = [&pause] { pause.Owner().SetActive(true); };
    Press({540, 960});
    EXPECT_EQ(clicked, "") << "the release must not click what appeared under the finger";
    watcher->onTouchDown = nullptr;
    // Without this pause the next press would count as the second tap of a double tap, which the
    // tests below expect to be ignored on a button that has just appeared.
    Wait(EventSystem::DOUBLE_TAP_SECONDS);
    Press({540, 960});
    EXPECT_EQ(clicked, "MainMenu ");
}

// The game's own touch (the race pauses on a tap on the track) can put a panel under the finger as
// well: the second tap of a double tap there presses nothing it put in place.
TEST_F(UiPhaseTest, TheSecondTapOfADoubleTapPressesNothingThatTheGamesTouchPutUnderIt) {
    struct Case {
        const char* what;
        Vector2 firstAt;
        double gap;
        Vector2 secondAt;
        const char* clicks;
    };
    // Other is centred at y = 960 - 500 = 460 and spans 360..560. In the last case the first tap
    // at 580 misses it by 20 pixels and the second at 550 hits it. It was there before the first
    // tap, so it must react even within the double-tap time.
    const std::vector<Case> cases{
        {"at once, in the same place", {540, 960}, 0.1, {540, 960}, ""},
        {"after the double-tap time", {540, 960}, 0.5, {540, 960}, "Resume "},
        {"at once, on a button that was there all along", {540, 960}, 0.1, {540, 460}, "Other "},
        {"a near miss of a button that was there all along, then the button",
         {540, 580},
         0.1,
         {540, 550},
         "Other "},
    };
    for (const Case& c : cases) {
        clicked.clear();
        SceneObject& screen = ui.AddRect(std::string("Screen ") + c.what, nullptr, {540, 960}).Owner();
        Button& resume = AddCountingButton("Resume", &screen, {200, 100});
        resume.Owner().SetActive(false);
        AddCountingButton("Other", &screen, {100, 100}, {0, -250});
        watcher->onTouchDown = [&resume] { resume.Owner().SetActive(true); };
        Press(c.firstAt);
        // Only the first tap may bring up Resume; the second has to meet a scene that no longer
        // changes.
        watcher->onTouchDown = nullptr;
        Wait(c.gap);
        Press(c.secondAt);
        EXPECT_EQ(clicked, c.clicks) << c.what;
        // Keeps this case's last tap from pairing with the next case's first one. The screen is
        // then hidden because the cases share one scene and its buttons would still be there.
        Wait(EventSystem::DOUBLE_TAP_SECONDS);
        screen.SetActive(false);
    }
}

TEST_F(UiPhaseTest, TheSecondTapOfADoubleTapPressesNothingThatTheFirstPutInPlaceOfItsButton) {
    struct Case {
        const char* what;
        bool replaces;
        double gap;
        Vector2 secondAt;
        const char* clicks;
        bool secondConsumed;
    };
    // Menu spans x 340..740 and its replacement Race only 440..640. A quick second tap at 700
    // therefore lands where Menu was and Race is not: it clicks nothing, yet must still be
    // reported as consumed rather than passed to the game.
    const std::vector<Case> cases{
        {"replaced, at once", true, 0.1, {540, 960}, "Menu ", true},
        {"replaced, after the double-tap time", true, 0.5, {540, 960}, "Menu Race ", true},
        {"a button that stays takes both taps", false, 0.1, {540, 960}, "Menu Menu ", true},
        {"replaced, but the second tap lands elsewhere", true, 0.1, {540, 460}, "Menu Other ", true},
        {"replaced by nothing: the touch is still the UI's", true, 0.1, {700, 960}, "Menu ", true},
    };
    for (const Case& c : cases) {
        clicked.clear();
        SceneObject& screen = ui.AddRect(std::string("Screen ") + c.what, nullptr, {540, 960}).Owner();
        Button& menu = AddCountingButton("Menu", &screen, {200, 100});
        Button& race = AddCountingButton("Race", &screen, {100, 100});
        race.Owner().SetActive(false);
        AddCountingButton("Other", &screen, {100, 100}, {0, -250});
        // The swap happens inside Menu's own click, so Race is in place before the second tap.
        // With replaces false the listener does nothing and Menu takes both taps.
        menu.OnClick().AddListener([&menu, &race, replaces = c.replaces] {
            if (replaces) {
                menu.Owner().SetActive(false);
                race.Owner().SetActive(true);
            }
        });
        Press({540, 960});
        Wait(c.gap);
        // Drops the first tap's entries, so that front() below is the first frame of the second
        // touch.
        watcher->consumed.clear();
        Press(c.secondAt);
        EXPECT_EQ(clicked, c.clicks) << c.what;
        EXPECT_EQ(watcher->consumed.front(), c.secondConsumed) << c.what;
        Wait(EventSystem::DOUBLE_TAP_SECONDS);
        screen.SetActive(false);
    }
}

} // namespace
} // namespace Engine
