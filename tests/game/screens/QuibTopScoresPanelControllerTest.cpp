// The shipped top-scores template (top-scores-panels.json) under the panel library's test canvas:
// the tabs and list tags each kind of board gets, and a personal tab that names no race.

#include "game/screens/QuibTopScoresPanelController.h"
#include "engine/animation/AnimationComponentTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ZintraController.h"
#include "game/ZintraPlayerPreferences.h"
#include "game/race/RaceCatalogue.h"
#include "library/online/PlayFabCachePreferences.h"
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
Board& MakeBoard(TestSupport::PanelTestScene& ui, Zintra::ZintraPlayerPreferences& prefs, Type type,
                 Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences* cache = nullptr,
                 const std::string& panel = "TopScoresPanel") {
    // Registration and the asset folder come before the load, so that the loader can build the
    // board and its animation parts. The string has to match the type name written in the scene
    // file.
    Engine::ComponentRegistry::Register<Board>("QuibTopScoresPanelController");
    Engine::AnimationComponentTypes::Register();
    Engine::AnimatorControllerLibrary::SetAssetFolder(TestSupport::AssetDirectory());
    Engine::SceneFile::Load(ui.scene, TestSupport::AssetDirectory() / "scenes/top-scores-panels.json");
    // The cast to a reference throws std::bad_cast if the panel carries another controller, which
    // fails the test at this point. The board belongs to the scene in ui, so the returned
    // reference must not outlive ui.
    auto& board =
        dynamic_cast<Board&>(*ui.manager->GetPanelInstance(*ui.scene.Find("TopScoresPanels/" + panel)));
    const auto& names = Zintra::RaceCatalogue::RaceNames;
    const auto& lengths = Zintra::RaceCatalogue::RaceLengths;
    const auto& stats = Zintra::RaceCatalogue::PlayFabStatsNames;
    board.SetContent(prefs, cache, {names.begin(), names.end()}, {lengths.begin(), lengths.end()},
                     {stats.begin(), stats.end()}, type);
    return board;
}

// One kind of board, with the list tags expected in tab order and the heading expected above the
// column that holds dates, names or IDs.
struct BoardCase {
    Type type;
    bool namesShown;
    std::vector<std::string> tags;
    const char* dateHeader;
};

TEST(QuibTopScoresPanelControllerTest, EachBoardTagsItsListsWithTheDataTheyShow) {
    // The personal board tags its lists with plain race lengths, the online boards with statistic
    // names. The names setting decides the online heading: with it on the world board says Name,
    // with it off the friends board says ID.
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
            // A list is looked up by the name of its tab panel, while the tag says which data it
            // shows. The two are separate, so the tabs can keep their names across all three kinds
            // of board.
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
    // Showing first that the list holds the one stored record proves that the empty lists below
    // come from the tag and not from missing data.
    ASSERT_EQ(list->Items().size(), 1u);
    // The whole tag has to be a number. A lenient parser such as std::stoi would read 25 from both
    // "25PI" and "25 " and show the record under a tag that names no race.
    for (const char* tag : {"25PI", "", "25 "}) {
        list->SetOptionalIdentificationTag(tag);
        board.RefreshListViewContent("25");
        EXPECT_TRUE(list->Items().empty()) << '"' << tag << '"';
    }
}

} // namespace

namespace {

using Orvalis::Cloud::PlayfabIntegration::Leaderboard;
using Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry;
using Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences;

// Positions count from 0 and the board shows them from 1. The value is milliseconds on a race's
// board and a count of digits on the streak board. A name or country left out stays an empty
// optional, which is different from an empty string.
LeaderboardEntry Entry(const std::string& id, int value, int position, std::optional<std::string> name = {},
                       std::optional<std::string> country = {}, bool isPlayer = false) {
    LeaderboardEntry entry;
    entry.PlayFabId = id;
    entry.statValue = value;
    entry.position = position;
    entry.DisplayName = std::move(name);
    entry.PlayerLocation = std::move(country);
    entry.isCurrentPlayer = isPlayer;
    return entry;
}

// An online board over a cache holding the same rows on every statistic's board.
struct OnlineBoard {
    OnlineBoard(Type type, bool namesShown, const std::vector<LeaderboardEntry>& top,
                const std::vector<LeaderboardEntry>& around = {}, int friendsRewarded = 0) {
        prefs.cloudSettings.UseNamesForLeaderboard(namesShown);
        prefs.friendsAddedRewarded = friendsRewarded;
        for (const char* name : Zintra::RaceCatalogue::PlayFabStatsNames) {
            // Inside the loop, board is this local reference and hides the member of the same
            // name, which is set only after the loop. A new cache holds no boards, so the true has
            // the missing one added.
            Leaderboard& board = *cache.GetLeaderboard(name, true);
            // Global and friend lists get the same rows, so a test's expectations do not depend on
            // which of them the board type reads.
            board.GlobalEntries = board.FriendEntries = top;
            board.PlayerGlobalEntries = board.PlayerFriendEntries = around;
        }
        // The cache is filled before the board is made, so the first content already shows the
        // rows. Any type other than WORLD gets the friends panel.
        board = &MakeBoard(ui, prefs, type, &cache,
                           type == Type::WORLD ? "TopScoresPanelWorld" : "TopScoresPanelFriends");
    }
    // "rank|score|name", the banner shown in brackets, a "*" after the rows in the player's colour.
    std::vector<std::string> Rows(const std::string& tab) const {
        std::vector<std::string> rows;
        for (const auto& row : board->GetListView(tab)->Items()) {
            const auto& labels = row->LabelDict();
            const auto* image = row->Host().GetComponent<Engine::Image>();
            // The highlight is recognised by the row image's colour alone; a row without an image
            // counts as not highlighted.
            const bool highlighted = image != nullptr && image->GetColor() == Board::PLAYER_ROW_COLOUR;
            const auto* flag = row->Host().FindDescendant(Board::FLAG_IMAGE);
            // The flag object may be present but switched off, so only an active one is written
            // out. A row with a flag reads, for example, 2|01:30.00|Quib-Canada[flag_CA].
            const std::string banner = flag != nullptr && flag->ActiveSelf()
                                           ? "[" + flag->GetComponent<Engine::Image>()->Sprite() + "]"
                                           : "";
            rows.push_back(labels.at("RankText")->text + "|" + labels.at("ScoreText")->text + "|" +
                           labels.at("DateText")->text + banner + (highlighted ? "*" : ""));
        }
        return rows;
    }
    bool InvitationShown() const {
        return board->Owner().FindDescendant(Board::FRIEND_INVITATION)->ActiveSelf();
    }

    // The scene, preferences and cache exist before the constructor's body hands them to the
    // board, and they last as long as the pointer to it.
    TestSupport::PanelTestScene ui;
    Zintra::ZintraPlayerPreferences prefs;
    PlayFabCachePreferences cache;
    Board* board = nullptr;
};

TEST(QuibTopScoresPanelControllerTest, OnlineRowsShowRankScoreAndNameOrCountryWithThePlayerHighlighted) {
    struct Case {
        const char* what;
        bool namesShown;
        std::vector<LeaderboardEntry> top;
        std::vector<std::string> rows;
    };
    // 83456 ms is 1 min 23.456 s and reads 01:23.45: hundredths are cut, not rounded. An empty
    // name counts as none and falls back to the country, and no country gives flag_unknown. A
    // player missing from a filled board gets a closing No Entry row; an empty board gets only No
    // Entries.
    const Case cases[] = {
        {"names on",
         true,
         {Entry("A", 83456, 0, "Ann", "Chile"), Entry("B", 90000, 1, "", "Canada"), Entry("C", 91000, 2)},
         {"1|01:23.45|Ann", "2|01:30.00|Quib-Canada[flag_CA]", "3|01:31.00|Quib-[flag_unknown]",
          "No Entry||YOU!*"}},
        {"names off",
         false,
         {Entry("A", 83456, 0, "Ann", "Chile"), Entry("B", 90000, 1, "Bob", "Canada")},
         {"1|01:23.45|Quib-Chile[flag_CL]", "2|01:30.00|Quib-Canada[flag_CA]", "No Entry||YOU!*"}},
        {"the player first",
         true,
         {Entry("P", 12000, 0, "Me", "Chile", true), Entry("A", 13000, 1, "Ann")},
         {"1|00:12.00|YOU!*", "2|00:13.00|Ann"}},
        {"no rows", true, {}, {"No Entries||"}},
    };
    for (const Case& c : cases) {
        OnlineBoard world(Type::WORLD, c.namesShown, c.top);
        EXPECT_EQ(world.Rows("25"), c.rows) << c.what;
    }
}

TEST(QuibTopScoresPanelControllerTest, TheStreakTabShowsDigitsAndTheNeighbourhoodFollowsTheTop) {
    OnlineBoard friends(Type::FRIENDS, true, {Entry("A", 83456, 0, "Ann")},
                        {Entry("A", 83456, 0, "Ann"), Entry("P", 40, 6, "Me", {}, true)});
    // Ann is in both the top and the neighbourhood but is listed once. Position 6 shows as rank 7.
    // The -1 tab prints the raw value 40, where the next check reads the same 40 as milliseconds,
    // 00:00.04.
    EXPECT_EQ(friends.Rows("-1"), (std::vector<std::string>{"1|83456|Ann", "7|40|YOU!*"}));
    EXPECT_EQ(friends.Rows("100"), (std::vector<std::string>{"1|01:23.45|Ann", "7|00:00.04|YOU!*"}));
    EXPECT_EQ(friends.board->GetTabPanelElementContentController(0)->LabelDict().at("DateHeader")->text,
              "Name");
}

TEST(QuibTopScoresPanelControllerTest, AFriendsBoardThatIsNotCachedSaysSoAndOneWithoutTheBoardsToo) {
    TestSupport::PanelTestScene ui;
    Zintra::ZintraPlayerPreferences prefs;
    PlayFabCachePreferences cache;
    // The cache is passed but holds no boards, so the list has to show its single No Entries row
    // instead of failing on the lookup.
    Board& friends = MakeBoard(ui, prefs, Type::FRIENDS, &cache, "TopScoresPanelFriends");
    EXPECT_EQ(friends.GetListView("100")->Items().size(), 1u);
    EXPECT_EQ(friends.GetListView("100")->Items()[0]->LabelDict().at("RankText")->text, "No Entries");
    EXPECT_EQ(cache.Leaderboards.size(), 0u) << "reading a board never adds one";
}

TEST(QuibTopScoresPanelControllerTest, TheFriendsBoardInvitesToAddFriendsUntilFourAreListedOrRewarded) {
    struct Case {
        int entries;
        int rewarded;
        bool invitation;
    };
    // Either number reaching four hides the invitation, and they are not added up: 3 listed and 2
    // rewarded make 5 together, yet it still shows. With 1 listed and 4 rewarded it is gone.
    for (const Case& c : {Case{3, 2, true}, Case{4, 0, false}, Case{1, 4, false}, Case{0, 0, true}}) {
        std::vector<LeaderboardEntry> top;
        for (int i = 0; i < c.entries; ++i) {
            top.push_back(Entry("F" + std::to_string(i), 1000 + i, i));
        }
        OnlineBoard friends(Type::FRIENDS, true, top, {}, c.rewarded);
        // The limit is set after the board was built and filled, so the list has to be refreshed
        // before the invitation reflects it.
        friends.board->ShowRewardFriendLimit = Zintra::ZintraController::MaxFriendsForReward;
        friends.board->RefreshListViewContent();
        EXPECT_EQ(friends.InvitationShown(), c.invitation)
            << c.entries << " listed, " << c.rewarded << " rewarded";
        EXPECT_EQ(friends.board->HideAddFriendAd(), !c.invitation);
    }
}

TEST(QuibTopScoresPanelControllerTest, ATappedOnlineRowReportsItsPlayer) {
    OnlineBoard world(Type::WORLD, true, {Entry("AAAA", 1000, 0), Entry("BBBB", 2000, 1)});
    std::vector<std::string> selected;
    world.board->PlayerSelectedFromListEvent.Add(
        [&](Board*, const std::string& id) { selected.push_back(id); });
    auto* list = world.board->GetListView("25");
    // The selection is raised directly on the second row, without a touch, so this checks the way
    // from row to player ID and not the hit testing.
    list->OnListViewItemSelected(list->Items()[1].get());
    EXPECT_EQ(selected, std::vector<std::string>{"BBBB"});
}

TEST(QuibTopScoresPanelControllerTest, TheRefreshButtonTurnsWhileAskedStopsAndTurnsOnceOnItsOwnBoard) {
    OnlineBoard friends(Type::FRIENDS, true, {});
    auto* animator =
        friends.board->Owner().FindDescendant(Board::REFRESH_BUTTON)->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    friends.board->StartRefreshButtonAnimation();
    EXPECT_TRUE(animator->GetBool(Board::IS_REFRESHING));
    friends.board->StopRefreshButtonAnimation();
    EXPECT_FALSE(animator->GetBool(Board::IS_REFRESHING));
    // The single turn is entered as an animator state of its own and leaves the refreshing flag
    // false, so no stop call is needed to end it. The state name differs by board, hence the
    // friends one here.
    friends.board->StartOneCycleRefreshButtonAnimation();
    EXPECT_EQ(animator->CurrentStateName(), Board::FRIENDS_ONE_CYCLE_STATE);
    EXPECT_FALSE(animator->GetBool(Board::IS_REFRESHING));
}

} // namespace
