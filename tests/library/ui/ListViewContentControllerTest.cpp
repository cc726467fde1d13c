/*
 * Checks how a list stacks rows copied from an inactive template, sizes itself to fit them and
 * reports taps on them. A ListScene loads the panel scene and runs one frame before a test adds
 * rows with CreateNewListViewItem. Row positions are read relative to the template in scene units,
 * while the list's size is read in canvas units. The expected numbers follow from rows 100 high or
 * 860 wide with a gap of 10.
 */
#include "library/ui/ListViewContentController.h"
#include "PanelTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::UserInterface::ListViewContentController;
using TestSupport::PanelTestScene;

struct ListScene {
    explicit ListScene(int width = 1080, int height = 1920) : ui(width, height) { ui.Frame(); }

    PanelTestScene ui;
    // Found through ui, so ui must stay declared above it: members are initialised in the order of
    // their declaration.
    ListViewContentController& list =
        *ui.Object("Canvas/ListPanel/Scores").GetComponent<ListViewContentController>();
    Engine::SceneObject& rowTemplate = ui.Object("Canvas/ListPanel/Scores/Content/Row");

    // The template marks the place of the first row, so that row gives 0 and rows further down
    // give negative values.
    float Offset(const ListViewContentController::Row* row) const {
        return row->Host().Position().y - rowTemplate.Position().y;
    }
    float ContainerHeight() const {
        return ui.Object("Canvas/ListPanel/Scores/Content")
            .GetComponent<Engine::RectTransform>()
            ->SizeDelta()
            .y;
    }
};

TEST(ListViewContentControllerTest, RowsStackDownwardsAndTheContainerGrowsToFit) {
    ListScene scene;
    std::vector<ListViewContentController::Row*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(scene.list.CreateNewListViewItem());
    }
    scene.ui.Frame();
    EXPECT_FLOAT_EQ(scene.Offset(rows[0]), 0.0f);
    EXPECT_FLOAT_EQ(scene.Offset(rows[1]), -110.0f);
    EXPECT_FLOAT_EQ(scene.Offset(rows[2]), -220.0f);
    // Three rows of 100 with two gaps of 10 take 3 * 100 + 2 * 10 = 320, and a row starts 110
    // below the one before it.
    EXPECT_FLOAT_EQ(scene.ContainerHeight(), 320.0f);
    EXPECT_EQ(scene.list.SizeDelta(), (Engine::Vector2{0.0f, 320.0f}));
    EXPECT_TRUE(rows[2]->Host().ActiveSelf());
    EXPECT_FALSE(scene.rowTemplate.ActiveSelf());

    scene.list.ClearContent();
    EXPECT_EQ(scene.list.SizeDelta(), (Engine::Vector2{0.0f, 0.0f}));
    // Clearing sets the list's own size to zero at once but leaves the container at 320; the next
    // row starts again from the template's place.
    EXPECT_FLOAT_EQ(scene.ContainerHeight(), 320.0f);
    ListViewContentController::Row* again = scene.list.CreateNewListViewItem();
    scene.ui.Frame();
    EXPECT_FLOAT_EQ(scene.Offset(again), 0.0f);
    EXPECT_EQ(scene.list.Items().size(), 1u);
    EXPECT_EQ(scene.ui.Object("Canvas/ListPanel/Scores/Content").ChildCount(), 2); // template and the new row
}

TEST(ListViewContentControllerTest, RowsMoveBySceneUnitsOfTheCanvasScale) {
    // Reference height 1920 matched by height on a 960-pixel-high screen.
    ListScene scene(540, 960);
    ListViewContentController::Row* first = scene.list.CreateNewListViewItem();
    ListViewContentController::Row* second = scene.list.CreateNewListViewItem();
    EXPECT_FLOAT_EQ(scene.list.CanvasScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(scene.Offset(first), 0.0f);
    // At scale 0.5 a step of 110 canvas units is 55 scene units. The size below is not scaled: 2 *
    // 100 + 10 = 210.
    EXPECT_FLOAT_EQ(scene.Offset(second), -55.0f);
    EXPECT_FLOAT_EQ(scene.list.SizeDelta().y, 210.0f);
}

TEST(ListViewContentControllerTest, RowsAreFilledByNameColouredAndReportTaps) {
    ListScene scene;
    std::vector<const ListViewContentController::Row*> tapped;
    scene.list.ListViewItemSelectedEvent.Add(
        [&tapped](ListViewContentController*, ListViewContentController::Row* const& row) {
            tapped.push_back(row);
        });
    ListViewContentController::Row* first =
        scene.list.CreateNewListViewItem(Engine::Color{1.0f, 0.8f, 0.2f, 1.0f});
    ListViewContentController::Row* second = scene.list.CreateNewListViewItem();
    first->SetTextContent("Name", "Ada");
    first->SetIdTag("player-1");
    EXPECT_EQ(first->Host().FindChild("Name")->GetComponent<Engine::Text>()->GetText(), "Ada");
    // Filling the copy must leave the template's text alone, or later rows would start out with
    // Ada.
    EXPECT_EQ(scene.rowTemplate.FindChild("Name")->GetComponent<Engine::Text>()->GetText(), "Player");
    EXPECT_EQ(first->Host().GetComponent<Engine::Image>()->GetColor(),
              (Engine::Color{1.0f, 0.8f, 0.2f, 1.0f}));
    EXPECT_EQ(second->Host().GetComponent<Engine::Image>()->GetColor(), Engine::Color::White());

    // Tapped in the reverse of the order the rows were made in, so that reporting them by creation
    // order would fail.
    second->Host().GetComponent<Engine::Button>()->Click();
    first->Host().GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(tapped, (std::vector<const ListViewContentController::Row*>{second, first}));
}

TEST(ListViewContentControllerTest, HorizontalRowsGoToTheRight) {
    ListScene scene;
    scene.list.IsHorizontal = true;
    scene.list.CreateNewListViewItem();
    ListViewContentController::Row* second = scene.list.CreateNewListViewItem();
    EXPECT_FLOAT_EQ(second->Host().Position().x - scene.rowTemplate.Position().x, 870.0f);
    // Sideways the step is 870, a width of 860 plus the gap. Two rows take 2 * 860 + 10 = 1730,
    // and the height stays 0.
    EXPECT_EQ(scene.list.SizeDelta(), (Engine::Vector2{1730.0f, 0.0f}));
}

TEST(ListViewContentControllerTest, ListWithoutRowTemplateLogsAndMakesNoRow) {
    ListScene scene;
    scene.list.ListViewItemTemplate = nullptr;
    TestSupport::LogCapture log;
    EXPECT_EQ(scene.list.CreateNewListViewItem(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
