/*
 * Feeds made-up backend answers through LeaderboardViewAnswer::Fill and checks the rows that land
 * in a Leaderboard. Received builds the answer rows, Fill turns them into rows of the list that
 * belongs to the chosen view, and Rows finds that same list again for reading. The aggregation
 * decides whether values change sign, and the player id passed to Fill decides which row is
 * marked.
 */
#include "library/online/LeaderboardView.h"

#include "library/util/CountryCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;

// Country and hasLocation are separate so that a row can have no profile at all, a location
// without a country, or a location with one. A country given without hasLocation is ignored.
PlayerLeaderboardEntry Received(const std::string& id, int value, int position,
                                std::optional<std::string> country = std::nullopt, bool hasLocation = false) {
    PlayerLeaderboardEntry entry;
    entry.PlayFabId = id;
    entry.DisplayName = id + " name";
    entry.StatValue = value;
    entry.Position = position;
    if (hasLocation) {
        PlayerProfileModel profile;
        profile.PlayerId = id;
        profile.Locations.push_back({country, std::nullopt, std::nullopt});
        entry.Profile = profile;
    }
    return entry;
}

TEST(LeaderboardViewTest, AnAnswerReplacesItsViewWithTimesPositiveThePlayerMarkedAndCountriesByName) {
    Leaderboard board;
    // The old global rows number three, just like the answer, so it is the field checks below that
    // prove the replacement. The one friend row must survive a global answer.
    board.GlobalEntries.resize(3);
    board.FriendEntries.resize(1);
    GetLeaderboardResult answer;
    // Under Min the values arrive negated: -12345 has to end up as 12345.
    answer.Leaderboard = {Received("AAA", -12345, 0, "CA", true), Received("BBB", -13000, 1),
                          Received("CCC", -14000, 2, std::nullopt, true)};
    LeaderboardViewAnswer::Fill(board, LeaderboardView::Global, answer, StatisticsAggregationMethod::Min,
                                "BBB", Orvalis::Utilities::CountryCodes());
    ASSERT_EQ(board.GlobalEntries.size(), 3u);
    EXPECT_EQ(board.FriendEntries.size(), 1u);
    const LeaderboardEntry& first = board.GlobalEntries[0];
    EXPECT_EQ(first.statValue, 12345);
    EXPECT_EQ(first.PlayerLocation, "Canada");
    EXPECT_EQ(first.DisplayName, "AAA name");
    EXPECT_FALSE(first.isCurrentPlayer);
    EXPECT_TRUE(board.GlobalEntries[1].isCurrentPlayer);
    EXPECT_EQ(board.GlobalEntries[1].position, 1);
    // No profile, no location; a location without a country, an empty one.
    EXPECT_FALSE(board.GlobalEntries[1].PlayerLocation);
    EXPECT_EQ(board.GlobalEntries[2].PlayerLocation, "");
}

TEST(LeaderboardViewTest, ViewsAroundThePlayerLeaveOutPlayersWithoutAResultTheTopViewsKeepThem) {
    GetLeaderboardResult answer;
    // BBB has the value 0 and is also the current player, so the views around the player drop even
    // the player's own row. Under Max, 41 keeps its sign.
    answer.Leaderboard = {Received("AAA", 41, 0), Received("BBB", 0, 1)};
    struct Case {
        LeaderboardView view;
        size_t rows;
    };
    for (const Case& c : {Case{LeaderboardView::Global, 2}, Case{LeaderboardView::AroundPlayer, 1},
                          Case{LeaderboardView::Friends, 2}, Case{LeaderboardView::FriendsAroundPlayer, 1}}) {
        Leaderboard board;
        LeaderboardViewAnswer::Fill(board, c.view, answer, StatisticsAggregationMethod::Max, "BBB",
                                    Orvalis::Utilities::CountryCodes());
        const auto& rows = LeaderboardViewAnswer::Rows(board, c.view);
        ASSERT_EQ(rows.size(), c.rows) << static_cast<int>(c.view);
        EXPECT_EQ(rows[0].statValue, 41);
        // The sum over the four lists equals the rows of the one view, so Fill put nothing into
        // the other three.
        EXPECT_EQ(board.GlobalEntries.size() + board.PlayerGlobalEntries.size() + board.FriendEntries.size() +
                      board.PlayerFriendEntries.size(),
                  c.rows);
    }
}

} // namespace
