/*
 * Checks the life of a panel from show to close, together with its buttons, texts and input
 * fields. The fixture takes MainPanel from the manager, counts its close events and shows it, so a
 * test starts with an open panel. ClosePanel normally fades over the following frames and then
 * raises the event; with fading off it does both within the call, and a quiet close ends at once
 * without an event. Time passes only when a test runs frames, of 0.02 s by default, so checks
 * after Frames or RunFor depend on those counts.
 */
#include "PanelTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Orvalis::UserInterface::PanelSystem;
using TestSupport::PanelTestScene;

class PanelControllerTest : public ::testing::Test {
protected:
    PanelTestScene ui;
    PanelController& panel = ui.InUse("MainPanel");
    int closedEvents = 0;

    void SetUp() override {
        // Added before any listener of a test, so closedEvents already includes a close by the
        // time a later listener looks at it.
        panel.PanelClosedEvent.Add([this](PanelController*, const PanelEventArgs&) { ++closedEvents; });
        panel.ShowPanel(false);
        ui.Frame();
    }

    float Alpha() const { return panel.GetComponent<Engine::CanvasGroup>()->Alpha(); }

    // A panel built in code with two buttons named first and second.
    PanelController& TwoButtonPanel(const std::string& first, const std::string& second) {
        Engine::SceneObject& object = ui.scene.CreateObject("TwoButtons", &ui.Object("Canvas"));
        for (const std::string& name : {first, second}) {
            ui.scene.CreateObject(name, &object).AddComponent<Engine::Button>();
        }
        // Added last, when both buttons are already children of the object. ButtonsList gives them
        // in the order made above, and tests rely on that for indices 0 and 1.
        return object.AddComponent<PanelController>();
    }
};

TEST_F(PanelControllerTest, DuplicateOfATemplateSharesItsPanelName) {
    // The fixture already holds the template as the instance in use, so this second request is
    // answered with a clone. The clone's object name gains a suffix, its panel name does not.
    PanelController* duplicate = ui.manager->GetPanelInstance("MainPanel");
    ASSERT_NE(duplicate, &panel);
    EXPECT_EQ(duplicate->Owner().Name(), "MainPanel(Clone)");
    EXPECT_EQ(duplicate->PanelName(), "MainPanel");
    EXPECT_EQ(panel.PanelName(), "MainPanel");
}

TEST_F(PanelControllerTest, FadedCloseEndsAboutFadeSecondsLaterAndASecondCloseChangesNothing) {
    const double closedAt = ui.scene.Time().RealtimeAsDouble();
    panel.ClosePanel(false);
    EXPECT_TRUE(panel.IsFading());
    // Already below 1 although no frame has run: the first step of the fade is taken inside
    // ClosePanel.
    EXPECT_LT(Alpha(), 1.0f);
    int frames = 0;
    // The limit of 100 frames, or 2 s, ends the loop if the panel never closes.
    while (panel.IsShowing() && frames < 100) {
        // Three frames in, 0.06 s have passed. A second close that restarted the fade would end it
        // near 0.21 s, over the upper bound of 0.19 s below.
        if (frames == 3) {
            panel.ClosePanel(false);
        }
        ui.Frame();
        ++frames;
    }
    const double elapsed = ui.scene.Time().RealtimeAsDouble() - closedAt;
    // The fade takes 0.15 s but can end only on a frame, and 8 frames make 0.16 s. Two frames of
    // room are allowed above, and 1e-6 for rounding.
    EXPECT_GE(elapsed, 0.15 - 1e-6);
    EXPECT_LE(elapsed, 0.15 + 2 * PanelTestScene::FRAME + 1e-6);
    EXPECT_EQ(closedEvents, 1);
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(panel.IsFading());
}

TEST_F(PanelControllerTest, QuietCloseDeactivatesAtOnceWithoutTheCloseEvent) {
    ASSERT_TRUE(panel.IsShowing());
    panel.ClosePanel(true);
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_FALSE(panel.IsShowing());
    // 20 frames are 0.4 s, well over the 0.15 s of a fade, so an event that was merely late would
    // be counted too.
    ui.Frames(20);
    EXPECT_EQ(closedEvents, 0);
}

TEST_F(PanelControllerTest, CloseWithoutFadeRaisesTheEventBeforeReturning) {
    panel.SetFadeOnClose(false);
    // No frame is run after this call, so what is checked below must have happened inside it.
    panel.ClosePanel(false);
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(PanelControllerTest, ShowDuringTheFadeLeavesTheFadeRunningAndThePanelEndsClosed) {
    panel.ClosePanel(false);
    ui.Frames(2);
    // Comes 0.04 s into the fade of 0.15 s. The panel counts as showing again, but the fade runs
    // on and closes it, with a single event.
    panel.ShowPanel(false);
    EXPECT_TRUE(panel.IsShowing());
    ui.Frames(20);
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_EQ(closedEvents, 1);
    // The next show, with no fade running, makes it fully visible again.
    panel.ShowPanel(false);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(panel.IsClosing());
}

TEST_F(PanelControllerTest, ShowingAgainFromTheCloseEventGivesAVisiblePanel) {
    panel.PanelClosedEvent.Add([this](PanelController*, const PanelEventArgs&) {
        // The count is 1 only at the first close, so the panel is shown again just once; without
        // this check a later close would reopen it too.
        if (closedEvents == 1) {
            panel.ShowPanel(false);
        }
    });
    panel.ClosePanel(false);
    ui.Frames(20);
    EXPECT_TRUE(panel.Owner().ActiveSelf());
    // The fade ended at alpha 0, so a show made from the close event has to restore it, or the
    // panel would be active but invisible.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(panel.IsClosing());
}

TEST_F(PanelControllerTest, TimedShowClosesOnRealTimeEvenWhenTheGameIsPaused) {
    // Scaled time now stands still, so the timer and the fade can end only by real time.
    ui.scene.Time().SetTimeScale(0.0f);
    panel.ShowPanel(true, 3.0f);
    // 2.9 s are 145 frames, just short of the timer. The 0.4 s that follow reach 3.3 s, enough for
    // the 3 s of the timer and the 0.15 s of the fade.
    ui.RunFor(2.9f);
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_FALSE(panel.IsClosing());
    ui.RunFor(0.4f);
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(PanelControllerTest, CloseBeforeTheTimerCancelsIt) {
    panel.ShowPanel(false, 3.0f);
    ui.RunFor(1.0f);
    panel.ClosePanel(true);
    // This show has no timer. Had the one from the first show survived, it would fire 2 s into the
    // 4 s run below.
    panel.ShowPanel(false);
    ui.RunFor(4.0f);
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_EQ(closedEvents, 0);
}

TEST_F(PanelControllerTest, CloseOfAnInactivePanelOnlySetsTheClosingFlag) {
    panel.ClosePanel(true);
    // The panel is inactive by now, so only the flag changes: no fade starts, and no event follows
    // even after 0.4 s.
    panel.ClosePanel(false);
    EXPECT_TRUE(panel.IsClosing());
    ui.Frames(20);
    EXPECT_EQ(closedEvents, 0);
}

TEST_F(PanelControllerTest, UnwiredButtonsReportClicksExceptWhileClosing) {
    std::vector<std::string> clicked;
    ui.manager->OnRegisteredPanelButtonClick.Add(
        [&clicked](Engine::Button*, const PanelButtonClickEventArgs& args) {
            clicked.push_back(*args.buttonName);
        });
    ui.ButtonAt("Canvas/MainPanel/CloseButton").Click();
    panel.ClosePanel(false);
    // Clicked while the fade runs: the panel is still active but closing, so the click is dropped
    // and one name stays in the list.
    ui.ButtonAt("Canvas/MainPanel/CloseButton").Click();
    EXPECT_EQ(clicked, std::vector<std::string>{"CloseButton"});
}

TEST_F(PanelControllerTest, BackKeyPressesTheMappedButton) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(panel.TriggerBackButtonPressed());

    panel.SetPanelButtonThatBackButtonMapsTo("CloseButton");
    // True says that a button is mapped, not that it did anything: without an action the press is
    // just logged.
    EXPECT_TRUE(panel.TriggerBackButtonPressed());
    EXPECT_TRUE(log.Contains("No event associated with Click of button: CloseButton"));

    panel.AddPanelButtonClickEvent_ClosePanel("CloseButton");
    EXPECT_TRUE(panel.TriggerBackButtonPressed());
    EXPECT_TRUE(panel.IsClosing());
}

TEST_F(PanelControllerTest, GetButtonPrefersTheFirstActiveOfTwins) {
    PanelController& twins = TwoButtonPanel("Go", "Go");
    Engine::Button* first = twins.ButtonsList()[0];
    Engine::Button* second = twins.ButtonsList()[1];
    twins.ShowPanel(false);
    struct Case {
        bool firstActive;
        bool secondActive;
        Engine::Button* expected;
    };
    // Of two buttons with the same name the first active one wins. With neither active, as in the
    // second case, the second button is returned and not null.
    for (const Case& c : {Case{false, true, second}, Case{false, false, second}, Case{true, true, first},
                          Case{true, false, first}}) {
        first->Owner().SetActive(c.firstActive);
        second->Owner().SetActive(c.secondActive);
        // The two flags identify the case in a failure message: 01 means first off, second on.
        EXPECT_EQ(twins.GetButton("Go"), c.expected) << c.firstActive << c.secondActive;
    }
    EXPECT_EQ(twins.GetButton("Stop"), nullptr);
}

TEST_F(PanelControllerTest, ReplaceTextStartsFromTheStoredSourceText) {
    panel.ReplaceTextLabelUI("Title", "LENGTH", "5", true);
    // With true as the last argument the label's source text is kept and the replacement starts
    // from it, so LENGTH is there again and becomes 7.
    panel.ReplaceTextLabelUI("Title", "LENGTH", "7", true);
    EXPECT_EQ(panel.GetTextLabelUI("Title")[0]->GetText(), "Race length: 7 digits");
}

TEST_F(PanelControllerTest, ReplaceTextWithoutStoringWorksOnTheCurrentText) {
    panel.ReplaceTextLabelUI("Title", "LENGTH", "5", false);
    // LENGTH was already replaced by 5 in the label itself, so this call finds nothing to replace.
    panel.ReplaceTextLabelUI("Title", "LENGTH", "7", false);
    EXPECT_EQ(panel.GetTextLabelUI("Title")[0]->GetText(), "Race length: 5 digits");
    panel.TruncateTextLabelUI("Title", " digits");
    EXPECT_EQ(panel.GetTextLabelUI("Title")[0]->GetText(), "Race length: 5");
}

TEST_F(PanelControllerTest, IndexedDetailsSkipAbsentEntriesAndIndicesPastTheButtons) {
    PanelController& pair = TwoButtonPanel("A", "B");
    std::vector<std::string> calls;
    auto handler = [&calls](const std::string& name) {
        // The name is captured by value because the parameter is gone when the click comes.
        return PanelButtonClickHandler(
            [&calls, name](void*, const PanelButtonClickEventArgsPtr&) { calls.push_back(name); });
    };
    // Three entries for two buttons: index 0 is wired, the absent entry leaves button 1 without a
    // handler, and index 2 has no button and is passed over without an exception.
    pair.SetPanelButtonDetails(PanelButtonDetails(handler("d0"), nullptr), std::nullopt,
                               PanelButtonDetails(handler("d2"), nullptr));
    pair.ButtonsList()[0]->Click();
    pair.ButtonsList()[1]->Click();
    EXPECT_EQ(calls, std::vector<std::string>{"d0"});

    TestSupport::LogCapture log;
    // Naming a single index is stricter: the valid ones are 0 and 1, so 2 is logged and throws.
    EXPECT_THROW(pair.SetPanelButtonDetails(2, PanelButtonDetails(handler("d2"), nullptr)),
                 std::out_of_range);
    EXPECT_TRUE(log.Contains("Button index larger than number of assigned buttons in panel."));
}

TEST_F(PanelControllerTest, CloseOnClickClosesAfterTheMainHandler) {
    // Starts as true, so that a handler that never runs fails the test.
    bool closingWhenHandled = true;
    // The value 25 reaches the handler as argInt, and the final true asks for a close that comes
    // after the handler, not before it.
    panel.SetPanelButtonDetails("PlayButton",
                                PanelButtonClickHandler([&](void*, const PanelButtonClickEventArgsPtr& args) {
                                    closingWhenHandled = panel.IsClosing();
                                    EXPECT_EQ(args->argInt, 25);
                                    EXPECT_EQ(args->registeredPanel, &panel);
                                }),
                                25, true);
    ui.ButtonAt("Canvas/MainPanel/PlayButton").Click();
    EXPECT_FALSE(closingWhenHandled);
    EXPECT_TRUE(panel.IsClosing());
}

TEST_F(PanelControllerTest, TextAndInputFieldIndicesOutsideTheListsChangeNothing) {
    PanelController& options = ui.InUse("OptionsPanel");
    TestSupport::LogCapture log;
    // A bad label index logs one line, whether it is past the end or negative. For input fields, a
    // write to a bad index is ignored and a read of a missing field gives nullopt.
    panel.ModifyTextLabelUI(99, "x");
    panel.ModifyTextLabelUI(-1, "x");
    EXPECT_EQ(log.Lines().size(), 2u);
    options.SetInputFieldText(5, "ignored");
    options.SetInputFieldText("NameField", "Quib");
    EXPECT_EQ(options.GetInputFieldText(0), "Quib");
    EXPECT_EQ(options.GetInputFieldText("NameField"), "Quib");
    EXPECT_EQ(options.GetInputFieldText(1), std::nullopt);
    EXPECT_EQ(options.GetInputFieldText("Nothing"), std::nullopt);
}

TEST_F(PanelControllerTest, ShowingAPanelNotInUseLogsAndStillShows) {
    // Panel takes the component straight from the scene, without asking the manager, so this panel
    // is not marked as in use.
    PanelController& options = ui.Panel("OptionsPanel");
    TestSupport::LogCapture log;
    options.ShowPanel(false);
    EXPECT_TRUE(
        log.Contains("PanelController: Attempting to show a panel that is not InUse. UI manager should be "
                     "used to get an instance that is InUse."));
    EXPECT_TRUE(options.Owner().ActiveSelf());
}

} // namespace

namespace {

using namespace Orvalis::UserInterface::PanelSystem;

TEST_F(PanelControllerTest, SetupButtonWiresOneButtonDirectlyAndKeepsTheFirstDetails) {
    Engine::Button& play = ui.ButtonAt("Canvas/MainPanel/PlayButton");
    std::vector<const void*> senders;
    auto record = std::make_shared<PanelButtonClickEventArgs>(&panel, "go");
    PanelButtonDetails details(
        "GO!", PanelButtonClickHandler([&senders](void* sender, const PanelButtonClickEventArgsPtr&) {
            senders.push_back(sender);
        }),
        record);
    details.autoCloseOnClick = true;
    std::vector<std::string> reported;
    panel.PanelButtonClickedEvent.Add([&reported](Engine::Button*, const PanelButtonClickEventArgs& args) {
        reported.push_back(*args.buttonName);
    });
    // Made inactive first, to show that setting up a button also activates it.
    play.Owner().SetActive(false);

    panel.SetupButton(&play, &details);
    // The first details stay in force. A null pointer, other details and the same details again
    // neither change the text nor add a second handler, so the click below makes one call.
    panel.SetupButton(&play, nullptr);
    PanelButtonDetails later("LATER", false);
    panel.SetupButton(&play, &later);
    panel.SetupButton(&play, &details);

    EXPECT_TRUE(play.Owner().ActiveSelf());
    EXPECT_EQ(panel.GetTextLabelUI("PlayLabel")[0]->GetText(), "GO!");
    play.Click();
    // A handler wired this way gets the panel as its sender, not the button.
    EXPECT_EQ(senders, std::vector<const void*>{&panel});
    EXPECT_EQ(reported, std::vector<std::string>{"PlayButton"});
    EXPECT_TRUE(panel.IsClosing());
    EXPECT_EQ(panel.ButtonDetailsDictionary().at("PlayButton").text, "GO!");
}

TEST_F(PanelControllerTest, PanelThatMustNotCoverMessagesBringsThemForward) {
    auto& messages = Orvalis::UserInterface::DisplayMessageManager::Instance(ui.scene);
    messages.SetDisplayMessageSettings(5.0f, 2, 10.0f, 2.0f, 1);
    messages.DisplayMessage("Enter Pi to start!");
    // Gives the message a few frames to get its label; at(0) below would throw on an empty list.
    ui.Frames(3);
    Engine::SceneObject& line = *messages.InUseLabelInstances().at(0)->textObject;
    PanelController& options = ui.InUse("OptionsPanel");
    options.ShowPanel(false);
    // The higher sibling index is the one in front: the panel covers the message line until it is
    // told not to.
    EXPECT_GT(options.Owner().SiblingIndex(), line.SiblingIndex());
    options.SetPlaceOnTopOfMessageText(false);
    options.ShowPanel(false);
    EXPECT_GT(line.SiblingIndex(), options.Owner().SiblingIndex());
}

} // namespace
