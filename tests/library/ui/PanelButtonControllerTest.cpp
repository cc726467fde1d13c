/*
 * Checks what a click on a panel button sets off: handlers, panels to show and a URL to open. A
 * PanelButtonController is fetched from its panel by button name, is given its actions, and runs
 * them when the fixture's Tap clicks the button in the scene. A Recorder supplies the handlers;
 * the names and records it collects show which of them ran, in which order and with what. Two
 * tests change the wiring while a click is still being handled.
 */
#include "PanelTestScene.h"
#include "engine/app/HeadlessApplication.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvalis::UserInterface::PanelSystem;
using TestSupport::PanelTestScene;

// Records every call it gets, and can rewire its own button from inside a click.
struct Recorder {
    std::vector<std::string> calls;
    std::vector<PanelButtonClickEventArgsPtr> records;
    // Runs after the call has been recorded, so a handler that changes its own wiring still leaves
    // its trace in calls.
    std::function<void()> duringClick;

    void First(void*, const PanelButtonClickEventArgsPtr& args) {
        calls.push_back("first");
        records.push_back(args);
        if (duringClick) {
            duringClick();
        }
    }
    void Second(void*, const PanelButtonClickEventArgsPtr& args) {
        calls.push_back("second");
        records.push_back(args);
    }
    void Replacement(void*, const PanelButtonClickEventArgsPtr&) { calls.push_back("replacement"); }

    // The handler points at this Recorder, which must therefore outlive any click that can still
    // reach it.
    PanelButtonClickHandler FirstHandler() { return PanelButtonClickHandler::Bind(this, &Recorder::First); }
    PanelButtonClickHandler SecondHandler() { return PanelButtonClickHandler::Bind(this, &Recorder::Second); }
    PanelButtonClickHandler ReplacementHandler() {
        return PanelButtonClickHandler::Bind(this, &Recorder::Replacement);
    }
};

class PanelButtonControllerTest : public ::testing::Test {
protected:
    PanelTestScene ui;
    PanelController& panel = ui.InUse("MainPanel");
    Recorder recorder;

    void Tap(const std::string& button) { ui.ButtonAt("Canvas/MainPanel/" + button).Click(); }
};

TEST_F(PanelButtonControllerTest, HandlerRegisteredTwiceIsCalledOnceWithTheLatestRecord) {
    auto firstRecord = std::make_shared<PanelButtonClickEventArgs>(&panel, 1);
    auto secondRecord = std::make_shared<PanelButtonClickEventArgs>(&panel, 2);
    PanelButtonController& controller = panel.GetPanelButtonController("PlayButton");
    controller.AddOnClickListener(recorder.FirstHandler(), firstRecord);
    // Made again from the same object and member: the same handler.
    controller.AddOnClickListener(recorder.FirstHandler(), secondRecord);

    Tap("PlayButton");

    ASSERT_EQ(recorder.calls, std::vector<std::string>{"first"});
    // The second registration adds no second call but replaces the record, so argInt is 2 and not
    // 1.
    EXPECT_EQ(recorder.records[0], secondRecord);
    EXPECT_EQ(recorder.records[0]->argInt, 2);
}

TEST_F(PanelButtonControllerTest, HandlerWithoutRecordReceivesNone) {
    panel.SetPanelButtonDetails("PlayButton", recorder.FirstHandler());
    Tap("PlayButton");
    ASSERT_EQ(recorder.records.size(), 1u);
    // The handler is still called, but with a null pointer: one registered this way must not read
    // args without a check.
    EXPECT_EQ(recorder.records[0], nullptr);
}

TEST_F(PanelButtonControllerTest, ClearInsideHandlerTakesEffectAfterTheClick) {
    PanelButtonController& controller = panel.GetPanelButtonController("PlayButton");
    controller.AddOnClickListener(recorder.FirstHandler(), nullptr);
    controller.AddOnClickListener(recorder.SecondHandler(), nullptr);
    // Clears the wiring while the first of two handlers is running. The click under way still
    // reaches the second; the next click finds nothing and logs that.
    recorder.duringClick = [&controller] { controller.ClearAllEvents(); };

    Tap("PlayButton");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first", "second"}));

    recorder.calls.clear();
    TestSupport::LogCapture log;
    Tap("PlayButton");
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(log.Contains("No event associated with Click of button: PlayButton"));
}

// The rewiring a handler does to its own button leaves exactly the new wiring, in either order.
TEST_F(PanelButtonControllerTest, HandlerThatRewiresItsOwnButtonLeavesOnlyTheNewHandler) {
    // In the second order the clear comes after the add, yet the replacement survives: a clear
    // made during a click drops the handlers from before the click, not the one added in it.
    for (bool clearFirst : {true, false}) {
        SCOPED_TRACE(clearFirst ? "clear, then add" : "add, then clear");
        Recorder local;
        PanelButtonController& controller = panel.GetPanelButtonController("OptionsButton");
        // The replacement from the pass before is bound to a Recorder that is gone by now, so it
        // has to be removed before the button is clicked again.
        controller.ClearAllEvents();
        controller.AddOnClickListener(local.FirstHandler(), nullptr);
        local.duringClick = [&] {
            if (clearFirst) {
                controller.ClearAllEvents();
            }
            controller.AddOnClickListener(local.ReplacementHandler(), nullptr);
            if (!clearFirst) {
                controller.ClearAllEvents();
            }
        };
        Tap("OptionsButton");
        // The next tap only observes: with no rewiring left to do, its calls show what the first
        // tap left behind.
        local.duringClick = nullptr;
        local.calls.clear();
        Tap("OptionsButton");
        EXPECT_EQ(local.calls, std::vector<std::string>{"replacement"});
    }
}

TEST_F(PanelButtonControllerTest, PanelsOpenBeforeHandlersAndHandlersRunBeforeTheUrl) {
    PanelController& options = ui.InUse("OptionsPanel");
    PanelButtonController& controller = panel.GetPanelButtonController("PlayButton");
    // Starts as false, so the test also fails when the handler is never called.
    bool optionsShownFirst = false;
    recorder.duringClick = [&] { optionsShownFirst = options.IsShowing(); };
    controller.AddOnClickListener(recorder.FirstHandler(), nullptr);
    controller.AddPanelToShowOnClick(options, PanelShowParameters(true));
    controller.AddURLToOpenOnClick("https://example.org/store");
    auto& app = dynamic_cast<Engine::HeadlessApplication&>(ui.scene.App());

    // Looks at the state in the middle of the click: the options panel must be up already, and the
    // URL must not have been opened yet.
    recorder.duringClick = [&] {
        optionsShownFirst = options.IsShowing();
        EXPECT_TRUE(app.OpenedURLs().empty());
    };
    Tap("PlayButton");

    EXPECT_TRUE(optionsShownFirst);
    EXPECT_TRUE(options.IsModal());
    EXPECT_EQ(app.OpenedURLs(), std::vector<std::string>{"https://example.org/store"});
}

TEST_F(PanelButtonControllerTest, SamePanelAddedTwiceKeepsItsPlaceWithTheLatestParameters) {
    PanelController& options = ui.InUse("OptionsPanel");
    PanelController& tabs = ui.InUse("TabView");
    PanelButtonController& controller = panel.GetPanelButtonController("PlayButton");
    controller.AddPanelToShowOnClick(options, PanelShowParameters(false));
    controller.AddPanelToShowOnClick(tabs, PanelShowParameters(false));
    // Replaces the parameters of the entry at index 0 instead of adding a third one: the order
    // stays options, tabs, and AutoClose for options turns true.
    controller.AddPanelToShowOnClick(options, PanelShowParameters(true, true, 2.0f));

    const auto& panels = controller.PanelShowParametersDictionary();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].first, &options);
    EXPECT_TRUE(panels[0].second.AutoClose());
    EXPECT_EQ(panels[1].first, &tabs);
}

TEST_F(PanelButtonControllerTest, MissingButtonIsLoggedAndTheBackKeyStillRunsItsActions) {
    TestSupport::LogCapture log;
    // The missing button is logged, but the controller is kept under that name, with its handler
    // and an empty list of buttons.
    panel.SetPanelButtonDetails("NoSuchButton", recorder.FirstHandler());
    EXPECT_TRUE(log.Contains("PanelButtonController: The following button was not found in host game object "
                             "MainPanel: NoSuchButton"));
    EXPECT_TRUE(panel.GetPanelButtonController("NoSuchButton").ButtonsControlled().empty());

    // The back key reaches the controller by name and not through a button, so the handler runs
    // although the scene has nothing to click.
    panel.SetPanelButtonThatBackButtonMapsTo("NoSuchButton");
    EXPECT_TRUE(panel.TriggerBackButtonPressed());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"first"});
}

// A controller takes over every button of its name, its template listeners staying.
TEST_F(PanelButtonControllerTest, TakingOverReplacesCodeListenersAndKeepsTemplateOnes) {
    Engine::Button& button = ui.ButtonAt("Canvas/MainPanel/PlayButton");
    EXPECT_EQ(button.OnClick().ListenerCount(), 1u); // the panel's raw listener
    int codeCalls = 0;
    button.OnClick().AddListener([&codeCalls] { ++codeCalls; });
    panel.SetPanelButtonDetails("PlayButton", recorder.FirstHandler());
    Tap("PlayButton");
    EXPECT_EQ(codeCalls, 0);
    // Still one: the controller's listener has taken the place of the panel's raw one and of the
    // one added above.
    EXPECT_EQ(button.OnClick().ListenerCount(), 1u);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

} // namespace
