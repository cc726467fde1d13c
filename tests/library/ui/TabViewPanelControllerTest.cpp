/*
 * Runs the tab view controllers in a real scene and checks page switching, copying and renaming,
 * set-up errors, list content, and the name lookup that pages use for their labels. The fixture
 * tests use the scene's ready-made TabView with Page0 to Page2, and compare the index, the active
 * page objects and the recorded change events. The set-up and list tests build a view with
 * BuildTabView instead, which fills the arrays first and activates the object last. A LogCapture
 * is created shortly before the calls whose log lines a test checks.
 */
#include "library/ui/TabViewPanelController.h"
#include "PanelTestScene.h"
#include "engine/ui/Text.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/TabViewPanelWithListViewContentController.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Orvalis::UserInterface::PanelSystem;
using Orvalis::UserInterface::ListViewContentController;
using TestSupport::PanelTestScene;

// Takes the ready-made tab view into use and shows it before each test, recording the name of each
// page announced by the change event.
class TabViewPanelControllerTest : public ::testing::Test {
protected:
    PanelTestScene ui;
    // Initialised from ui, so it has to stay declared after it.
    TabViewPanelController& tabs = ui.InUse<TabViewPanelController>("TabView");
    std::vector<std::string> shown;

    void SetUp() override {
        // Added before ShowPanel, so an event raised by the show itself would also land in shown.
        // NextAndPreviousWrapAround expects none: its list starts with the page it asked for.
        tabs.OnPanelChangedEvent.Add(
            [this](TabViewPanelController*, const TabViewPanelChangeEventArgs& args) {
                shown.push_back(args.Panel->Name());
            });
        tabs.ShowPanel(false);
    }

    // Reads the page objects rather than TabIndexShowing, so two pages left on at once give two
    // names, and a stored index that disagrees with the screen is noticed. Names come in index
    // order.
    std::vector<std::string> ActivePages() const {
        std::vector<std::string> active;
        for (int i = 0; i < tabs.TabPanelCount(); ++i) {
            if (tabs.GetTabPanel(i)->ActiveSelf()) {
                active.push_back(tabs.GetTabPanel(i)->Name());
            }
        }
        return active;
    }
};

TEST_F(TabViewPanelControllerTest, NextAndPreviousWrapAround) {
    tabs.ShowTabPanel(2);
    // With three pages, next from index 2 gives 0, and previous from 0 gives 2 again. Each step
    // raises one event, hence three names in shown.
    tabs.ShowNextTabPanel();
    EXPECT_EQ(tabs.TabIndexShowing(), 0);
    tabs.ShowPreviousTabPanel();
    EXPECT_EQ(tabs.TabIndexShowing(), 2);
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Page2"});
    EXPECT_EQ(shown, (std::vector<std::string>{"Page2", "Page0", "Page2"}));
}

TEST_F(TabViewPanelControllerTest, TabAndStepButtonsChangeThePage) {
    ui.ButtonAt("Canvas/TabView/Tabs/Tab1Button").Click();
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Page1"});
    ui.ButtonAt("Canvas/TabView/NextButton").Click();
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Page2"});
    // Two steps back from index 2 pass 1 and end at 0.
    ui.ButtonAt("Canvas/TabView/PreviousButton").Click();
    ui.ButtonAt("Canvas/TabView/PreviousButton").Click();
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Page0"});
}

TEST_F(TabViewPanelControllerTest, DuplicatePageBecomesTheLastPageAndStaysHiddenUntilShown) {
    PanelElementContentController* copy = tabs.DuplicateTabPanel(0, "Page100");
    ASSERT_NE(copy, nullptr);
    // Pages 0 to 2 exist already, so the copy is appended at index 3.
    EXPECT_EQ(tabs.GetPanelIndexForName("Page100"), 3);
    EXPECT_FALSE(copy->Host().ActiveSelf());
    // Written to the copy only; the check on Page0's own Heading0 below shows that the two pages
    // don't share a label.
    copy->SetTextContent("Heading0", "Hundred");

    tabs.ShowTabPanel(2);
    // Next from index 2 now reaches 3 instead of wrapping, because the copy counts as a page.
    tabs.ShowNextTabPanel();
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Page100"});
    EXPECT_EQ(ui.Object("Canvas/TabView/Page0/Heading0").GetComponent<Engine::Text>()->GetText(), "Page 0");

    TestSupport::LogCapture log;
    // There are four pages by now, so 4 is the first index past the end. A name that isn't found
    // ends in the same message, which is why two lines are counted.
    EXPECT_EQ(tabs.DuplicateTabPanel(4, "Nope"), nullptr);
    EXPECT_EQ(tabs.DuplicateTabPanel("Missing", "Nope"), nullptr);
    EXPECT_EQ(log.Count("Tab index out of range, unable to duplicate tab panel."), 2u);
}

TEST_F(TabViewPanelControllerTest, RenamedPageIsShownByItsNewName) {
    tabs.RenameTabPanel(0, "Race25");
    // Leaves page 0 first, so the show by name has a change to make.
    tabs.ShowTabPanel(1);
    tabs.ShowTabPanel("Race25");
    EXPECT_EQ(tabs.TabIndexShowing(), 0);
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Race25"});
}

TEST_F(TabViewPanelControllerTest, UnknownNameShowsTheFirstPage) {
    // Starts on page 2, so that falling back to index 0 is visible as a change.
    tabs.ShowTabPanel(2);
    TestSupport::LogCapture log;
    tabs.ShowTabPanel("Nowhere");
    EXPECT_TRUE(log.Contains("TabViewPanelController: Cannot find panel with name matching: Nowhere"));
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Page0"});
}

TEST_F(TabViewPanelControllerTest, IndexPastThePagesIsRememberedThenRefused) {
    tabs.ShowTabPanel(1);
    // The index is stored before the page is refused: TabIndexShowing gives 3 while Page1 stays on
    // screen. The next step then starts from 3 and wraps to 0.
    EXPECT_THROW(tabs.ShowTabPanel(3), std::runtime_error);
    EXPECT_EQ(tabs.TabIndexShowing(), 3);
    EXPECT_EQ(ActivePages(), std::vector<std::string>{"Page1"});
    tabs.ShowNextTabPanel();
    EXPECT_EQ(tabs.TabIndexShowing(), 0);
}

// A tab view built in code, so each test can give it the template data it needs.
template <typename T> T& BuildTabView(PanelTestScene& ui, int pages, std::vector<int> indices, int buttons) {
    Engine::SceneObject& object = ui.scene.CreateObject("Built", &ui.Object("Canvas"));
    // Kept inactive while the component is added and its arrays are filled, because activation
    // runs the set-up that reads them.
    object.SetActive(false);
    T& view = object.AddComponent<T>();
    // The numbers of buttons, pages and indices are independent, so a caller can make them
    // disagree on purpose.
    for (int i = 0; i < buttons; ++i) {
        view.buttons.push_back(
            &ui.scene.CreateObject("Tab" + std::to_string(i), &object).AddComponent<Engine::Button>());
    }
    for (int i = 0; i < pages; ++i) {
        view.TabPanelArray.push_back(&ui.scene.CreateObject("Page" + std::to_string(i), &object));
    }
    view.TabButtonIndices = std::move(indices);
    // Set-up runs here with the arrays complete. An exception from it leaves through this call,
    // and no view is returned.
    object.SetActive(true);
    return view;
}

TEST(TabViewSetupTest, MissingTabButtonThrowsAndMismatchedLengthsOnlyWarn) {
    PanelTestScene ui;
    try {
        // Entry 1 asks for button 5 while only button 0 exists. The index in the message is the
        // position in TabButtonIndices, 1, not the button number.
        BuildTabView<TabViewPanelController>(ui, 2, {0, 5}, 1);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(
            error.what(),
            "Tabview buttons or panels not setup correctly in the editor.  Index 1 has null values.");
    }
    TestSupport::LogCapture log;
    // One index for two pages is accepted: the lengths are reported in the log, and both pages
    // still count.
    auto& view = BuildTabView<TabViewPanelController>(ui, 2, {0}, 1);
    EXPECT_TRUE(
        log.Contains("TabButtonIndices array and TabPanelArray array lengths do not match.  This may be a "
                     "non-issue if this was intended."));
    EXPECT_EQ(view.TabPanelCount(), 2);
}

TEST(TabViewSetupTest, ATabViewWithoutTabButtonsStartsQuietly) {
    PanelTestScene ui;
    TestSupport::LogCapture log;
    auto& view = BuildTabView<TabViewPanelController>(ui, 1, {}, 0);
    // Only warnings fail the test; lines of another level may appear.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, Engine::LogLevel::Warning) << line.text;
    }
    EXPECT_EQ(view.TabPanelCount(), 1);
}

// Records how often the content hooks run and for which pages. The page hook adds a copy of page
// 0, so the list hook can show whether it runs before or after the pages are made.
class CountingListTabs : public TabViewPanelWithListViewContentController {
public:
    int createdPages = 0;
    std::vector<std::string> filled;

protected:
    void OnCreateTabPanels() override {
        ++createdPages;
        DuplicateTabPanel(0, "Copy");
    }
    void OnCreateListViewContent(ListView& lvcc) override {
        filled.push_back(lvcc.Owner().Name());
        lvcc.CreateNewListViewItem();
    }
};

TEST(TabViewWithListsTest, ContentIsBuiltOnceAndRefreshClearsTheLists) {
    PanelTestScene ui;
    auto& view = BuildTabView<CountingListTabs>(ui, 2, {0, 1}, 2);
    // Page 0 gets a list with a one-row template; page 1 has none.
    Engine::SceneObject& page0 = *view.TabPanelArray[0];
    // Switched off so that the list has its row template before it is activated.
    page0.SetActive(false);
    auto& list = page0.AddComponent<ListViewContentController>();
    list.ListViewItemTemplate = &ui.scene.CreateObject("Row", &page0);
    ui.manager->RegisterPanel(view);

    view.SetContent();
    // Repeated on purpose: a second build would raise createdPages to 2 and add names to filled.
    view.SetContent();

    EXPECT_EQ(view.createdPages, 1);
    // Copy is in the list, so pages are created before lists are filled, and the copy carries a
    // list of its own. Page1 is left out because it has none.
    EXPECT_EQ(view.filled, (std::vector<std::string>{"Page0", "Copy"}));
    EXPECT_FALSE(view.Owner().ActiveSelf());
    ASSERT_NE(view.GetListView("Page0"), nullptr);
    EXPECT_EQ(view.GetListView("Page1"), nullptr);
    EXPECT_EQ(list.Items().size(), 1u);

    // A refresh by name empties that page's list and does not add the row again; the list in Copy
    // keeps its one row. Without a name it empties the remaining list too.
    view.RefreshListViewContent("Page0");
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(view.GetListView("Copy")->Items().size(), 1u);
    view.RefreshListViewContent();
    EXPECT_TRUE(view.GetListView("Copy")->Items().empty());
}

TEST(PanelElementContentControllerTest, IndexesTheFirstOfDuplicateNamesAndReachesHiddenLabels) {
    PanelTestScene ui;
    Engine::SceneObject& row = ui.scene.CreateObject("Row", &ui.Object("Canvas"));
    Engine::SceneObject& hidden = ui.scene.CreateObject("Rank", &row);
    auto& rank = hidden.AddComponent<Engine::Text>();
    hidden.SetActive(false);
    Engine::SceneObject& nested = ui.scene.CreateObject("Box", &row);
    auto& second = ui.scene.CreateObject("Rank", &nested).AddComponent<Engine::Text>();

    TestSupport::LogCapture log;
    // The constructor builds the name index, and the second Rank costs one warning. The first one
    // found keeps the name, although it is inactive and the other is not.
    PanelElementContentController content(row);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);

    content.SetTextContent("Rank", "1.");
    content.SetTextActiveState("Rank", true);
    EXPECT_EQ(rank.GetText(), "1.");
    EXPECT_EQ(second.GetText(), "");
    EXPECT_TRUE(hidden.ActiveSelf());

    // The row has no element called Flag, so the call logs the name and the row and returns
    // without throwing.
    content.SetImageSprite("Flag", "flag_de");
    EXPECT_TRUE(log.Contains(
        "ListViewItem:  Attempting to set sprite for object Flag.  Name not found.  Game Object: Row"));
}

TEST(PanelElementContentControllerTest, DestroyedElementsAreSkipped) {
    PanelTestScene ui;
    Engine::SceneObject& row = ui.scene.CreateObject("Row", &ui.Object("Canvas"));
    Engine::SceneObject& label = ui.scene.CreateObject("Name", &row);
    label.AddComponent<Engine::Text>();
    PanelElementContentController content(row);
    ui.scene.Destroy(label);
    // The frame completes the destruction, while content was built earlier and has already indexed
    // the label.
    ui.Frame();
    TestSupport::LogCapture log;
    // A name whose element is gone is skipped without a log line, unlike a name that was never
    // found.
    content.SetTextContent("Name", "gone");
    content.SetTextColour("Name", Engine::Color::Black());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
