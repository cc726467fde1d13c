// The shipped top-scores template (top-scores-panels.json) under the panel library's test canvas:
// the tabs and list tags each kind of board gets, and a personal tab that names no race.

#include "game/screens/QuibTopScoresPanelController.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ZintraPlayerPreferences.h"
#include "game/race/RaceCatalogue.h"
#include "library/ui/ListViewContentController.h"
#include "tests/common/TestAssets.h"
#include "tests/library/ui/PanelTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Board = Zintra::QuibTopScoresPanelController;
using Type = Board::TOP_SCORES_TYPE;

// The template as the game takes it from the manager, given its content.
Board& MakeBoard(TestSupport::PanelTestScene& ui, Zintra::ZintraPlayerPreferences& prefs, Type type) {
    Engine::ComponentRegistry::Register<Board>("QuibTopScoresPanelController");
    Engine::SceneFile::Load(ui.scene, TestSupport::AssetDirectory() / "scenes/top-scores-panels.json");
    auto& board =
        dynamic_cast<Board&>(*ui.manager->GetPanelInstance(*ui.scene.Find("TopScoresPanels/TopScoresPanel")));
    const auto& names = Zintra::RaceCatalogue::RaceNames;
    const auto& lengths = Zintra::RaceCatalogue::RaceLengths;
    const auto& stats = Zintra::RaceCatalogue::PlayFabStatsNames;
    board.SetContent(prefs, {names.begin(), names.end()}, {lengths.begin(), lengths.end()},
                     {stats.begin(), stats.end()}, type);
    return board;
}

struct BoardCase {
    Type type;
    bool namesShown;
    std::vector<std::string> tags;
    const char* dateHeader;
};

TEST(QuibTopScoresPanelControllerTest, EachBoardTagsItsListsWithTheDataTheyShow) {
    const BoardCase cases[] = {
        {Type::LOCAL, true, {"-1", "25", "100", "200", "400", "1000"}, "Date"},
        {Type::WORLD, true, {"PI", "25PI", "100PI", "200PI", "400PI", "1KPI"}, "Name"},
        {Type::FRIENDS, false, {"PI", "25PI", "100PI", "200PI", "400PI", "1KPI"}, "ID"},
    };
    for (const BoardCase& c : cases) {
        TestSupport::PanelTestScene ui;
        Zintra::ZintraPlayerPreferences prefs;
        prefs.cloudSettings.UseNamesForLeaderboard(c.namesShown);
        Board& board = MakeBoard(ui, prefs, c.type);
        ASSERT_EQ(board.TabPanelCount(), 6);
        std::vector<std::string> tags;
        for (int i = 0; i < board.TabPanelCount(); ++i) {
            tags.push_back(board.GetListView(board.GetTabPanel(i)->Name())->OptionalIdentificationTag());
        }
        EXPECT_EQ(tags, c.tags) << static_cast<int>(c.type);
        EXPECT_EQ(board.GetTabPanelElementContentController(0)->LabelDict().at("DateHeader")->text,
                  c.dateHeader);
    }
}

TEST(QuibTopScoresPanelControllerTest, APersonalTabThatNamesNoRaceStaysEmpty) {
    TestSupport::PanelTestScene ui;
    Zintra::ZintraPlayerPreferences prefs;
    prefs.AddRaceRecordToDictionary({25, 30.0f, 25, 0});
    Board& board = MakeBoard(ui, prefs, Type::LOCAL);
    auto* list = board.GetListView("25");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items().size(), 1u);
    for (const char* tag : {"25PI", "", "25 "}) {
        list->SetOptionalIdentificationTag(tag);
        board.RefreshListViewContent("25");
        EXPECT_TRUE(list->Items().empty()) << '"' << tag << '"';
    }
}

} // namespace
