/*
 * Checks how UserInterfaceManager picks resolution variants, pools panels, orders the stack of
 * panels in use, places the modal backdrop, routes the back key and runs message boxes. A panel
 * goes from the pool into the stack, is shown and closed, and returns to the pool when released;
 * closing alone can leave it in the stack. The tests compare that stack with the sibling order on
 * the canvas, since the two have to agree. Key presses and fades need frames to run before their
 * result can be checked.
 */
#include "PanelTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/ui/MessageBoxPanelController.h"
#include "library/ui/ScreenResolutionType.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Orvalis::UserInterface::PanelSystem;
using TestSupport::PanelTestScene;

TEST(UserInterfaceManagerResolutionTest, ScreensChooseTheirResolutionIds) {
    struct Case {
        int width;
        int height;
        const char* id;
        const char* orientation;
    };
    // The long side divided by the short side picks the id: 2048/1536 is about 1.33 and gives
    // IPAD2MINI, 1920/1080 is about 1.78 and gives HD, 2436/1125 is about 2.17 and gives IPHONEX.
    // A square screen counts as landscape.
    for (const Case& c : {Case{1080, 1920, "PORT_HD", "PORT"}, Case{1536, 2048, "PORT_IPAD2MINI", "PORT"},
                          Case{1125, 2436, "PORT_IPHONEX", "PORT"}, Case{1920, 1080, "LAND_HD", "LAND"},
                          Case{1000, 1000, "LAND_IPAD2MINI", "LAND"},
                          // 1900/1000 as a float lies just below 1.9.
                          Case{1000, 1900, "PORT_HD", "PORT"}, Case{1000, 1901, "PORT_IPHONEX", "PORT"}}) {
        // The screen size is given when the scene is built, so each case needs its own.
        PanelTestScene ui(c.width, c.height);
        EXPECT_EQ(ui.manager->ScreenResolutionTypeId(), c.id) << c.width << "x" << c.height;
        EXPECT_EQ(ui.manager->ScreenOrientationId(), c.orientation);
        // The default id depends on the orientation alone, whatever the ratio chose.
        EXPECT_EQ(ui.manager->ScreenResolutionTypeIdDefault(), std::string(c.orientation) + "_HD");
    }
}

// Registers a panel built in code whose children are one variant group, and returns which is active.
int ActiveVariant(PanelTestScene& ui, const std::vector<std::string>& variants) {
    Engine::SceneObject& object = ui.scene.CreateObject("Variants", &ui.Object("Canvas"));
    // Kept by position, because one case has two children of the same name that a lookup by name
    // couldn't tell apart.
    std::vector<Engine::SceneObject*> children;
    for (const std::string& name : variants) {
        children.push_back(&ui.scene.CreateObject(name, &object));
    }
    // Carries no variant marker in its name, so the choice must leave it active.
    ui.scene.CreateObject("Plain", &object);
    // The children have to exist before this call, since registration is where the variants are
    // chosen.
    ui.manager->RegisterPanel(object.AddComponent<PanelController>());
    // Stays -1 if no variant is active, which matches no expected position and fails the caller's
    // check.
    int active = -1;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->ActiveSelf()) {
            EXPECT_EQ(active, -1) << "more than one variant active";
            active = static_cast<int>(i);
        }
    }
    EXPECT_TRUE(object.FindChild("Plain")->ActiveSelf());
    return active;
}

TEST(UserInterfaceManagerResolutionTest, VariantGroupsKeepExactlyOneChild) {
    struct Case {
        int width;
        int height;
        std::vector<std::string> variants;
        int expected;
    };
    // Expected is a position in variants. At 1536 by 2048 the chosen id is PORT_IPAD2MINI: in the
    // second case it replaces HD, which was taken first, while in the first case HD replaces it.
    const std::vector<Case> cases{
        // The first child is taken untested, so the default one replaces it.
        {1536, 2048, {"LogoMULTRESPORT_IPAD2MINI", "LogoMULTRESPORT_HD"}, 1},
        {1536, 2048, {"LogoMULTRESPORT_HD", "LogoMULTRESPORT_IPAD2MINI"}, 1},
        // Neither the chosen nor the default id: the right orientation wins.
        {1080, 1920, {"LogoMULTRESLAND_IPHONEX", "LogoMULTRESPORT_IPHONEX"}, 1},
        // An exact match stops the search.
        {1125, 2436, {"LogoMULTRESPORT_HD", "LogoMULTRESPORT_IPHONEX", "LogoMULTRESPORT_HD"}, 1},
    };
    for (const Case& c : cases) {
        PanelTestScene ui(c.width, c.height);
        EXPECT_EQ(ActiveVariant(ui, c.variants), c.expected) << c.variants[0] << " first";
    }
}

TEST(UserInterfaceManagerResolutionTest, TemplateVariantsAreChosenAtStartUp) {
    // No panel is registered by the test, so the choice was made while the scene started. As in
    // the first case above, the default HD variant is the one left on.
    PanelTestScene ui(1536, 2048);
    EXPECT_FALSE(ui.Object("Canvas/MainPanel/LogoMULTRESPORT_IPAD2MINI").ActiveSelf());
    EXPECT_TRUE(ui.Object("Canvas/MainPanel/LogoMULTRESPORT_HD").ActiveSelf());
    EXPECT_FALSE(ui.Object("Canvas/MainPanel/LogoMULTRESLAND_HD").ActiveSelf());
}

TEST(UserInterfaceManagerSetupTest, MissingManagerOrDisplayThrows) {
    Engine::Scene empty;
    EXPECT_THROW(
        {
            try {
                UserInterfaceManager::Instance(empty);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "UserInterfaceManager instance does not exist.");
                // Thrown again so that EXPECT_THROW still sees it: the inner catch checks the
                // text, the outer macro checks that an exception came at all.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(
        {
            try {
                Orvalis::UserInterface::DisplayMessageManager::Instance(empty);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "DisplayMessageManager instance does not exist.");
                throw;
            }
        },
        std::runtime_error);
}

TEST(UserInterfaceManagerSetupTest, ManagerWithoutBackdropThrows) {
    Engine::Scene scene;
    Engine::SceneObject& display = scene.CreateObject("Display");
    // Off while UICanvas is assigned, so the display manager starts with its canvas in place.
    display.SetActive(false);
    auto& messages = display.AddComponent<Orvalis::UserInterface::DisplayMessageManager>();
    messages.UICanvas = &scene.CreateObject("Canvas");
    display.SetActive(true);
    Engine::SceneObject& ui = scene.CreateObject("UI");
    ui.SetActive(false);
    ui.AddComponent<UserInterfaceManager>();
    TestSupport::LogCapture log;
    try {
        // Activation runs the manager's set-up. The scene already has a message display, and the
        // modal panel is the part left unset.
        ui.SetActive(true);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Modal panel not specified in UserInterfaceManager. Define in the editor!");
    }
}

// Gives each test a fresh scene with its manager, plus short access to the backdrop, the canvas
// order and the stack.
class UserInterfaceManagerTest : public ::testing::Test {
protected:
    PanelTestScene ui;
    // Looked up in ui, so it must be declared after it.
    Engine::SceneObject& backdrop = ui.Object("Canvas/ModalBackdrop");

    // Position among the canvas children; the tests take a larger index as lying further in front.
    int Index(const std::string& name) const { return ui.Object("Canvas/" + name).SiblingIndex(); }
    // Returns a copy, so a result kept by a test doesn't follow later changes. The last entry is
    // the top panel.
    std::vector<PanelController*> Stack() const { return ui.manager->InUsePanelStack(); }
};

TEST_F(UserInterfaceManagerTest, PoolHandsOutTheTemplateThenDuplicatesAndReusesReleasedPanelsInOrder) {
    PanelController* first = ui.manager->GetPanelInstance("OptionsPanel");
    PanelController* second = ui.manager->GetPanelInstance("OptionsPanel");
    EXPECT_EQ(first, &ui.Panel("OptionsPanel"));
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsInUse() && second->IsInUse());

    // Second is released before first, and the pool hands them out in that same order: the panel
    // that has waited longest goes first.
    second->ReleasePanel();
    first->ReleasePanel();
    EXPECT_FALSE(first->IsInUse());
    EXPECT_EQ(ui.manager->GetPanelInstance("OptionsPanel"), second);
    EXPECT_EQ(ui.manager->GetPanelInstance("OptionsPanel"), first);
}

TEST_F(UserInterfaceManagerTest, UnknownNameAndDoubleRegistrationAreLogged) {
    TestSupport::LogCapture log;
    EXPECT_EQ(ui.manager->GetPanelInstance("NoSuchPanel"), nullptr);
    ui.manager->RegisterPanel(ui.Panel("MainPanel"));
    EXPECT_TRUE(
        log.Contains("UserInterfaceManager.RegisterPanel: Registering a panel that is already registered.   "
                     "Doing nothing.  Panel: MainPanel"));
    // One line for the unknown name and one for the repeated registration; neither call throws.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(UserInterfaceManagerTest, ReleasingTwiceDoesNotPoolThePanelTwice) {
    PanelController* panel = ui.manager->GetPanelInstance("OptionsPanel");
    panel->ReleasePanel();
    TestSupport::LogCapture log;
    // The panel has already left the stack, so this call only logs and adds nothing to the pool.
    panel->ReleasePanel();
    EXPECT_TRUE(log.Contains("Unabled to find panel to remove from InUsePanelStack."));
    EXPECT_EQ(ui.manager->GetPanelInstance("OptionsPanel"), panel);
    // The pool held the panel once and has just given it out, so this request must produce a
    // different one.
    EXPECT_NE(ui.manager->GetPanelInstance("OptionsPanel"), panel);
}

TEST_F(UserInterfaceManagerTest, DestroyedPanelsAreNeverHandedOutAgain) {
    PanelController* duplicate = ui.manager->GetPanelInstance("MessageBox");
    PanelController* second = ui.manager->GetPanelInstance("MessageBox");
    // One panel is destroyed while in use and another while waiting in the pool, so both the stack
    // and the pool have to drop their entry.
    ui.scene.Destroy(second->Owner());
    ui.scene.Destroy(ui.Object("Canvas/OptionsPanel"));
    ui.Frame();
    EXPECT_EQ(Stack(), std::vector<PanelController*>{duplicate});
    TestSupport::LogCapture log;
    // With the OptionsPanel template gone there is nothing left to hand out or copy: the result is
    // null, with one log line.
    EXPECT_EQ(ui.manager->GetPanelInstance("OptionsPanel"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(UserInterfaceManagerTest, ReleasingTheMiddlePanelKeepsTheOthersAndMovesTheBackdropBehindTheModalOne) {
    PanelController& options = ui.InUse("OptionsPanel");
    PanelController& main = ui.InUse("MainPanel");
    PanelController& tabs = ui.InUse("TabView");
    options.ShowPanel(true);
    main.ShowPanel(true);
    tabs.ShowPanel(false);
    EXPECT_EQ(Stack(), (std::vector<PanelController*>{&options, &main, &tabs}));
    // TabView is on top but not modal, so the backdrop takes its colour from MainPanel, the
    // topmost modal panel.
    EXPECT_EQ(backdrop.GetComponent<Engine::Image>()->GetColor(), main.ModalBackgroundColor);

    main.ReleasePanel();

    EXPECT_EQ(Stack(), (std::vector<PanelController*>{&options, &tabs}));
    EXPECT_TRUE(backdrop.ActiveSelf());
    // With MainPanel gone the backdrop drops behind OptionsPanel, the next modal panel down, and
    // takes that panel's colour.
    EXPECT_LT(Index("ModalBackdrop"), Index("OptionsPanel"));
    EXPECT_LT(Index("OptionsPanel"), Index("TabView"));
    EXPECT_EQ(backdrop.GetComponent<Engine::Image>()->GetColor(), options.ModalBackgroundColor);

    // Closing the last modal panel hides the backdrop; a quiet close would have left it.
    options.SetFadeOnClose(false);
    options.ClosePanel(false);
    EXPECT_FALSE(backdrop.ActiveSelf());
}

TEST_F(UserInterfaceManagerTest, ShowMovesThePanelToTheTopOfTheStack) {
    PanelController& options = ui.InUse("OptionsPanel");
    PanelController& main = ui.InUse("MainPanel");
    main.ShowPanel(false);
    options.ShowPanel(false);
    // Showing a panel that is already in the stack moves its entry to the top instead of adding a
    // second one, and its canvas position follows.
    main.ShowPanel(false);
    EXPECT_EQ(Stack(), (std::vector<PanelController*>{&options, &main}));
    EXPECT_GT(Index("MainPanel"), Index("OptionsPanel"));
}

TEST_F(UserInterfaceManagerTest, BackKeyGoesToAnActiveTopPanelOnly) {
    PanelController& main = ui.InUse("MainPanel");
    main.SetPanelButtonThatBackButtonMapsTo("CloseButton");
    main.AddPanelButtonClickEvent_ClosePanel("CloseButton");
    main.ShowPanel(false);
    // The panel is off the screen but still in use, so it must not receive the key although it has
    // a mapping.
    main.ClosePanel(true);

    ui.scene.Input().PressKey(Engine::KeyCode::Back);
    // The press is acted on during the frame, not by PressKey itself.
    ui.Frame();
    EXPECT_FALSE(ui.manager->WasBackButtonHandledThisFrame());

    main.ShowPanel(false);
    ui.scene.Input().PressKey(Engine::KeyCode::Back);
    ui.Frame();
    EXPECT_TRUE(ui.manager->WasBackButtonHandledThisFrame());
    EXPECT_TRUE(main.IsClosing());
    // The handled flag covers a single frame, so one more frame without a press clears it.
    ui.Frame();
    EXPECT_FALSE(ui.manager->WasBackButtonHandledThisFrame());
}

TEST_F(UserInterfaceManagerTest, BackKeyOnATopPanelWithoutMappingIsStillConsumed) {
    ui.InUse("MainPanel").ShowPanel(false);
    ui.scene.Input().PressKey(Engine::KeyCode::Back);
    ui.Frame();
    // The flag says that a panel on screen took the key, even though no button was pressed for it.
    EXPECT_TRUE(ui.manager->WasBackButtonHandledThisFrame());
}

TEST_F(UserInterfaceManagerTest, BackKeyGoesPastClosedPanelsToTheTopmostPanelOnScreen) {
    PanelController& main = ui.InUse("MainPanel");
    PanelController& options = ui.InUse("OptionsPanel");
    main.SetPanelButtonThatBackButtonMapsTo("CloseButton");
    main.AddPanelButtonClickEvent_ClosePanel("CloseButton");
    main.ShowPanel(false);
    // A dialog opened over the menu and closed again stays in use, above it in the stack.
    options.ShowPanel(false);
    options.ClosePanel(true);
    // Without OptionsPanel above MainPanel the test would not show that closed panels are passed
    // over.
    ASSERT_EQ(Stack().back(), &options);

    ui.scene.Input().PressKey(Engine::KeyCode::Back);
    ui.Frame();
    EXPECT_TRUE(main.IsClosing());
    EXPECT_TRUE(ui.manager->WasBackButtonHandledThisFrame());
}

TEST_F(UserInterfaceManagerTest, OnlyAPressedMappedButtonUsesTheBackKeyUpForTheGame) {
    // One round with and one without a mapped button. The key counts as handled in both, but
    // UiConsumedKey is true only when a button was pressed for it.
    struct Case {
        const char* what;
        bool mapped;
    };
    // Unmapped first: a released panel keeps its mapping when it is handed out again.
    for (const Case& c : {Case{"without a mapping", false}, Case{"mapped", true}}) {
        PanelController& main = ui.InUse("MainPanel");
        if (c.mapped) {
            main.SetPanelButtonThatBackButtonMapsTo("PlayButton");
        }
        main.ShowPanel(false);
        ui.scene.Input().PressKey(Engine::KeyCode::Back);
        ui.Frame();
        EXPECT_TRUE(ui.manager->WasBackButtonHandledThisFrame()) << c.what;
        EXPECT_EQ(ui.scene.Input().UiConsumedKey(Engine::KeyCode::Back), c.mapped) << c.what;
        // Returns MainPanel to the pool, so the next round can take it out again with the key free
        // to be pressed anew.
        main.ReleasePanel();
    }
}

TEST_F(UserInterfaceManagerTest, AMessageBoxRegisteredAtStartUpIsSetWithoutAWarning) {
    TestSupport::LogCapture log;
    ui.manager->SetPanelAsMessageBox(ui.Object("Canvas/MessageBox"));
    EXPECT_TRUE(ui.manager->MessageBoxPanelAvailable());
    // The streamed part is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Adds an accepted message box panel to the manager fixture and helpers for closing boxes and
// counting those in the pool.
class MessageBoxTest : public UserInterfaceManagerTest {
protected:
    // ShowMessageBox throws until a panel has been accepted here, so this has to run before each
    // test.
    void SetUp() override { ui.manager->SetPanelAsMessageBox(ui.Object("Canvas/MessageBox")); }

    // Taps the box's button and lets its close fade run out.
    void Dismiss(MessageBoxPanelController& box) {
        // Needs a box with at least one button. The box goes back to the pool when the fade ends,
        // not at the click, so the frames are part of dismissing it.
        box.ButtonsList()[0]->Click();
        ui.Frames(20);
    }
    // Uses at(), which throws if the pool has no entry of that name, instead of creating an empty
    // one.
    size_t Pooled() const { return ui.manager->AvailablePanelPool().at("MessageBox").size(); }
};

TEST_F(MessageBoxTest, BoxShowsModalWithItsTextsAndReturnsToThePoolWhenClosed) {
    ASSERT_TRUE(ui.manager->MessageBoxPanelAvailable());
    // The first text is the key IsMessageBoxShowing looks for, not something shown. The fifth is
    // the sprite; it is empty here, so the image container stays off.
    MessageBoxPanelController& box =
        ui.manager->ShowMessageBox("Update", "New version", "Get it!", "Ready?", "", true);
    EXPECT_EQ(&box, &ui.Panel("MessageBox"));
    EXPECT_TRUE(box.IsShowing() && box.IsModal());
    EXPECT_EQ(box.TitleText->GetText(), "New version");
    EXPECT_EQ(box.MessageText->GetText(), "Get it!");
    EXPECT_EQ(box.GetTextLabelUI("OkLabel")[0]->GetText(), "OK");
    EXPECT_FALSE(box.ImageContainer->ActiveSelf());
    EXPECT_TRUE(backdrop.ActiveSelf());
    EXPECT_TRUE(ui.manager->IsMessageBoxShowing("Update"));
    EXPECT_FALSE(ui.manager->IsMessageBoxShowing("Other"));

    Dismiss(box);

    EXPECT_FALSE(ui.manager->IsMessageBoxShowing("Update"));
    EXPECT_FALSE(box.IsInUse());
    EXPECT_EQ(Pooled(), 1u);
    EXPECT_FALSE(backdrop.ActiveSelf());
}

TEST_F(MessageBoxTest, SecondBoxIsADuplicateAndBothReturnToThePool) {
    MessageBoxPanelController& first = ui.manager->ShowMessageBox("A", "First", "", "", "", false);
    // The first box is still in use, so the pool has none left and a copy is made.
    MessageBoxPanelController& second = ui.manager->ShowMessageBox("B", "Second", "", "", "star", false);
    ASSERT_NE(&first, &second);
    EXPECT_EQ(second.MessageBoxImage->Sprite(), "star");
    EXPECT_GT(second.Owner().SiblingIndex(), first.Owner().SiblingIndex());

    Dismiss(second);
    EXPECT_TRUE(ui.manager->IsMessageBoxShowing("A"));
    EXPECT_FALSE(ui.manager->IsMessageBoxShowing("B"));
    EXPECT_TRUE(backdrop.ActiveSelf());
    // The backdrop has to sit directly behind the box that remains, with no other panel between
    // them.
    EXPECT_EQ(backdrop.SiblingIndex() + 1, first.Owner().SiblingIndex());

    Dismiss(first);
    // The copy is kept for later use along with the template, so the pool now holds two.
    EXPECT_EQ(Pooled(), 2u);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(MessageBoxTest, TheBackKeyClosesTheTopBoxAsItsButtonDoes) {
    ui.manager->ShowMessageBox("A", "First", "", "", "", false);
    ui.manager->ShowMessageBox("B", "Second", "", "", "", false);
    ui.scene.Input().PressKey(Engine::KeyCode::Back);
    // Twenty frames are enough for the fade to end, and the single press must not reach box A
    // during them.
    ui.Frames(20);
    EXPECT_FALSE(ui.manager->IsMessageBoxShowing("B"));
    EXPECT_TRUE(ui.manager->IsMessageBoxShowing("A")) << "one box a press";
    ui.scene.Input().PressKey(Engine::KeyCode::Back);
    ui.Frames(20);
    EXPECT_FALSE(ui.manager->IsMessageBoxShowing("A"));
    EXPECT_EQ(Pooled(), 2u);
}

// Uses the plain manager fixture, because MessageBoxTest would already have set a working box.
TEST_F(UserInterfaceManagerTest, MessageBoxOfTheWrongTypeIsRefused) {
    TestSupport::LogCapture log;
    ui.manager->SetPanelAsMessageBox(ui.Object("Canvas/OptionsPanel"));
    EXPECT_TRUE(
        log.Contains("MessageBoxPanelController script is not attached to this panel in the editor!"));
    EXPECT_FALSE(ui.manager->MessageBoxPanelAvailable());
    // The refusal only logs; the exception comes later, when a box is requested and none is
    // available.
    EXPECT_THROW(ui.manager->ShowMessageBox("A", "t", "m", "", "", true), std::runtime_error);
}

} // namespace
