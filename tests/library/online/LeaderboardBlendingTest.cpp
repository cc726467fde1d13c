/*
 * Checks how a board's top rows and the rows around the player are joined into one list. The top
 * comes first, then those player rows whose id is not already in it, with positions raised where
 * they would go back. The helpers build an id from a prefix and a position, so equal prefixes
 * stand for the same player and different ones for another player at that place.
 */
#include "library/online/Leaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Orvalis::Cloud::PlayfabIntegration::Leaderboard;
using Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry;

std::vector<LeaderboardEntry> Rows(const std::vector<int>& positions, const std::string& idPrefix) {
    std::vector<LeaderboardEntry> rows;
    for (int position : positions) {
        LeaderboardEntry row;
        row.PlayFabId = idPrefix + std::to_string(position);
        row.position = position;
        rows.push_back(row);
    }
    return rows;
}

std::vector<int> Positions(const std::vector<LeaderboardEntry>& rows) {
    std::vector<int> positions;
    for (const LeaderboardEntry& row : rows) {
        positions.push_back(row.position);
    }
    return positions;
}

// Both ends are included: Range(0, 14) gives 15 values.
std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int i = first; i <= last; ++i) {
        values.push_back(i);
    }
    return values;
}

TEST(LeaderboardBlendingTest, TheTopIsFollowedByThePlayersNeighbourhoodWithPositionsThatNeverGoBack) {
    struct Case {
        const char* what;
        std::vector<int> top;
        // Around-player rows as (position, id); a top row's id is "P" and its position.
        std::vector<std::pair<int, std::string>> around;
        std::vector<int> blended;
    };
    // The gap between 14 and 20 has to survive: positions are raised only when they would go back,
    // not renumbered throughout.
    std::vector<int> topThenFar = Range(0, 14);
    topThenFar.insert(topThenFar.end(), {20, 21, 22});
    const Case cases[] = {
        {"overlapping the top's last row",
         Range(0, 14),
         {{14, "P14"}, {15, "N15"}, {16, "N16"}},
         Range(0, 16)},
        {"well below the top", Range(0, 14), {{20, "N20"}, {21, "N21"}, {22, "N22"}}, topThenFar},
        // The board moved between the two answers: a row seen at 10 that the top lacks comes after it.
        {"above the top's end", Range(0, 14), {{10, "N10"}}, Range(0, 15)},
        {"no top", {}, {{3, "N3"}, {4, "N4"}, {5, "N5"}}, {3, 4, 5}},
        {"no neighbourhood", Range(0, 2), {}, Range(0, 2)},
    };
    for (const Case& c : cases) {
        Leaderboard board;
        board.GlobalEntries = Rows(c.top, "P");
        for (const auto& [position, id] : c.around) {
            LeaderboardEntry row;
            row.PlayFabId = id;
            row.position = position;
            board.PlayerGlobalEntries.push_back(row);
        }
        // The friend lists get the same rows, so one expected result serves both methods.
        board.FriendEntries = board.GlobalEntries;
        board.PlayerFriendEntries = board.PlayerGlobalEntries;
        EXPECT_EQ(Positions(board.GetBlendedGlobalEntryList()), c.blended) << c.what;
        EXPECT_EQ(Positions(board.GetBlendedFriendEntryList()), c.blended) << c.what;
    }
}

// P1 and P2 are already in the top and are skipped. N2 is another player also seen at position 2,
// so it follows the top's last row as 3.
TEST(LeaderboardBlendingTest, ThePlayersRowsOfTheTopAreNotRepeatedAndTheStoredRowsKeepTheirPositions) {
    Leaderboard board;
    board.GlobalEntries = Rows({0, 1, 2}, "P");
    board.PlayerGlobalEntries = Rows({1, 2}, "P");
    board.PlayerGlobalEntries.push_back(Rows({2}, "N")[0]);
    const auto blended = board.GetBlendedGlobalEntryList();
    ASSERT_EQ(blended.size(), 4u);
    EXPECT_EQ(blended[3].PlayFabId, "N2");
    EXPECT_EQ(blended[3].position, 3);
    // The shift from 2 to 3 is made on a copy. Changing the stored row would alter what a later
    // blend starts from.
    EXPECT_EQ(board.PlayerGlobalEntries[2].position, 2);
}

} // namespace
