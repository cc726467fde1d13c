/*
 * Covers the record that keeps a player's backend data between sessions: its saved form, cached
 * statistics, leaderboards, friend lists and time stamps. Entry and Friend build rows, and the
 * shared aggregation table tells the cache which statistics arrive negated and which direction
 * counts as better. Most lookups return pointers into the cache's own lists, so the tests compare
 * addresses and fetch pointers again after a list may have changed. Tests that check stamps
 * install a fake clock before using the cache.
 */
#include "library/online/PlayFabCachePreferences.h"
#include "library/util/DateTimeTools.h"

#include "tests/common/FakeTimeSource.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using Orvalis::Utilities::DateTimeTools;

// DisplayName and PlayerLocation stay unset. The position is stored as given and need not match
// the row's index in its list.
LeaderboardEntry Entry(std::string id, int value, int position, bool current = false) {
    LeaderboardEntry entry;
    entry.PlayFabId = std::move(id);
    entry.statValue = value;
    entry.position = position;
    entry.isCurrentPlayer = current;
    return entry;
}

PlayFabFriend Friend(std::string id, bool verified = true) {
    PlayFabFriend entry;
    entry.PlayFabId = std::move(id);
    entry.Verified = verified;
    return entry;
}

// UNLISTED and ODD, used further down, are absent here and stand for statistics without a known
// aggregation.
const StatAggregationDictionary aggregation = {{"25PI", StatisticsAggregationMethod::Min},
                                               {"PI", StatisticsAggregationMethod::Max},
                                               {"SUM", StatisticsAggregationMethod::Sum}};

TEST(PlayFabCachePreferencesTest, ANewRecordSavesEveryMemberInOrder) {
    PlayFabCachePreferences cache;
    EXPECT_EQ(cache.GetFileName(), "PFBPREF.txt");
    // The whole text is compared, so adding, renaming or reordering a saved member changes this
    // expectation. An unset name is written as null, while an unset player id is an empty string.
    EXPECT_EQ(
        cache.GetJSONSaveData(),
        R"({"DisplayName":null,"lastProfileUpdate":0,"lastCacheUpdate":0,"lastFriendListUpdateCheck":0,)"
        R"("lastOnDemandFriendListUpdateCheck":0,"lastOnDemandLeaderboardRequestTime":0,"totalFriendsAdded":0,)"
        R"("CurrentPlayerPlayFabId":"","CachedStatisticsList":[],"Leaderboards":[],"FriendLeaderboards":[],)"
        R"("FriendList":[],"DeletedFriendList":[]})");
}

TEST(PlayFabCachePreferencesTest, EverythingComesBackFromItsFileAndANameThatIsNoneStaysNone) {
    PlayFabCachePreferences saved;
    saved.SetDefaultEncoding("QZVKRM", 3);
    saved.CurrentPlayerPlayFabId = "ABCDEF0123456789";
    saved.lastCacheUpdate = 12345;
    saved.UpdateCachedStatisticFromPlayFab("25PI", -9000, aggregation);
    saved.UpdateCachedStatisticFromPlayFab("PI", 40, aggregation);
    Leaderboard* board = saved.GetLeaderboard("PI", true);
    board->GlobalEntries.push_back(Entry("X", 40, 0, true));
    // An empty name must come back as an empty string, distinct from the null of a name that was
    // never set, such as the cache's own DisplayName here.
    board->GlobalEntries.back().DisplayName = "";
    saved.FriendList.push_back(Friend("F1"));
    saved.IsModified = true;
    Orvalis::Serialization::Bytes file = saved.GetEncryptedBinaryData();

    PlayFabCachePreferences loaded;
    // The reader needs the same encoding as the writer.
    loaded.SetDefaultEncoding("QZVKRM", 3);
    loaded.LoadDataFromEncryptedBinaryData(file);
    EXPECT_EQ(loaded.DisplayName, std::nullopt);
    EXPECT_EQ(loaded.CurrentPlayerPlayFabId, "ABCDEF0123456789");
    EXPECT_EQ(loaded.lastCacheUpdate, 12345);
    // The value arrived as -9000 and was turned to 9000 before saving. Loading must not negate it
    // a second time.
    EXPECT_EQ(loaded.GetCachedStatistic("25PI"), 9000);
    EXPECT_EQ(loaded.GetCachedStatistic("PI"), 40);
    ASSERT_NE(loaded.GetLeaderboard("PI", false), nullptr);
    EXPECT_EQ(loaded.GetLeaderboard("PI", false)->GlobalEntries.at(0).DisplayName,
              std::optional<std::string>(""));
    EXPECT_EQ(loaded.GetLeaderboard("PI", false)->GlobalEntries.at(0).PlayerLocation, std::nullopt);
    EXPECT_TRUE(loaded.IsFriendInList("f1"));
}

TEST(PlayFabCachePreferencesTest, AStatisticSavedTwiceLoadsWithItsFirstValueAndAMissingListLoadsEmpty) {
    PlayFabCachePreferences cache;
    // The first entry wins, so 7 stays and 9 is dropped. The other members are absent from this
    // text, and the load still succeeds.
    cache.LoadDataFromJSON(R"({"CachedStatisticsList":[{"Name":"PI","Value":7},{"Name":"PI","Value":9}]})");
    EXPECT_EQ(cache.GetCachedStatistic("PI"), 7);
    // Loading into the same object replaces the statistics; the 7 from the first load does not
    // linger.
    cache.LoadDataFromJSON(R"({"CachedStatisticsList":[]})");
    EXPECT_EQ(cache.GetCachedStatistic("PI"), std::nullopt);
}

TEST(PlayFabCachePreferencesTest, MinStatisticsArriveNegatedAndAreKeptPositive) {
    PlayFabCachePreferences cache;
    // Only Min negates: -12345 becomes 12345, while -3 under Sum and -8 without an aggregation
    // stay as they are. The rows share one cache, so the last one also shows that a later value
    // replaces the 12345 kept earlier.
    const std::vector<std::tuple<std::string, int, int>> cases = {
        {"25PI", -12345, 12345},
        {"PI", 40, 40},
        {"SUM", -3, -3},
        {"UNLISTED", -8, -8},
        // The smallest int has no positive twin; it stands for the slowest time there is.
        {"25PI", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    };
    for (const auto& [name, arriving, kept] : cases) {
        cache.UpdateCachedStatisticFromPlayFab(name, arriving, aggregation);
        EXPECT_EQ(cache.GetCachedStatistic(name), kept) << name << " " << arriving;
    }
    // The plural call updates a known name in place, 40 to 41, and appends an unknown one at the
    // end of the dictionary.
    cache.UpdateCachedStatisticsFromPlayfab({{"PI", 41}, {"NEW", 2}}, aggregation);
    EXPECT_EQ(cache.GetCachedStatistic("PI"), 41);
    EXPECT_EQ(cache.CachedStatisticDictionary.back(), (std::pair<std::string, int>{"NEW", 2}));
}

TEST(PlayFabCachePreferencesTest, LeaderboardsAreFoundByExactNameAndMadeOnlyWhenAsked) {
    PlayFabCachePreferences cache;
    EXPECT_EQ(cache.GetLeaderboard("PI", false), nullptr);
    Leaderboard* made = cache.GetLeaderboard("PI", true);
    ASSERT_NE(made, nullptr);
    // Asking to create again returns the board that exists, so the flag makes a board only when
    // the name is missing.
    EXPECT_EQ(cache.GetLeaderboard("PI", true), made);
    // Board names are case-sensitive, unlike the player ids in the tests below.
    EXPECT_EQ(cache.GetLeaderboard("pi", false), nullptr);
    EXPECT_EQ(cache.Leaderboards.size(), 1u);
}

TEST(PlayFabCachePreferencesTest, ABoardIsCurrentOnlyWhenBothOfThePlayersRowsShowTheBest) {
    struct Case {
        std::string what;
        std::string board;
        std::optional<int> cached;
        std::optional<int> global;
        std::optional<int> friends;
        bool current;
    };
    // Under Min a row is good when it is not above the cached value: 8000 passes against 9000,
    // 9500 does not. Under Max it must not be below: 41 passes against 40, 39 does not. Sum is not
    // compared at all, so rows of 1 against a cached 5 still count as current. Without a cached
    // statistic there is nothing the board could lag behind.
    const std::vector<Case> cases = {
        {"no cached statistic", "25PI", std::nullopt, std::nullopt, std::nullopt, true},
        {"global row missing", "25PI", 9000, std::nullopt, 9000, false},
        {"friend row missing", "25PI", 9000, 9000, std::nullopt, false},
        {"time as fast on both", "25PI", 9000, 9000, 8000, true},
        {"time slower on the friend board", "25PI", 9000, 9000, 9500, false},
        {"streak as long on both", "PI", 40, 40, 41, true},
        {"streak shorter on the global board", "PI", 40, 39, 40, false},
        {"another aggregation", "SUM", 5, 1, 1, true},
    };
    for (const Case& c : cases) {
        PlayFabCachePreferences cache;
        Leaderboard* board = cache.GetLeaderboard(c.board, true);
        if (c.cached) {
            cache.CachedStatisticDictionary.emplace_back(c.board, *c.cached);
        }
        // Someone else's row, not marked as the current player, must not be taken for the
        // player's.
        board->GlobalEntries.push_back(Entry("OTHER", 1, 0));
        if (c.global) {
            // The player's global row sits in the list around the player and the friend row in the
            // top list, so both places have to be searched.
            board->PlayerGlobalEntries.push_back(Entry("ME", *c.global, 3, true));
        }
        if (c.friends) {
            board->FriendEntries.push_back(Entry("ME", *c.friends, 0, true));
        }
        EXPECT_EQ(cache.IsLeaderboardCurrent(c.board, aggregation), c.current) << c.what;
    }
    PlayFabCachePreferences cache;
    EXPECT_FALSE(cache.IsLeaderboardCurrent("PI", aggregation)) << "no board";
}

TEST(PlayFabCachePreferencesTest, ABoardWithoutAnAggregationCountsAsCurrentAndSaysSo) {
    TestSupport::LogCapture log;
    PlayFabCachePreferences cache;
    Leaderboard* board = cache.GetLeaderboard("ODD", true);
    // Under Max, rows of 1 against a cached 3 would be outdated, so the answer true comes from the
    // missing aggregation and not from the values.
    cache.CachedStatisticDictionary.emplace_back("ODD", 3);
    board->GlobalEntries.push_back(Entry("ME", 1, 0, true));
    board->FriendEntries.push_back(Entry("ME", 1, 0, true));
    EXPECT_TRUE(cache.IsLeaderboardCurrent("ODD", aggregation));
    EXPECT_TRUE(log.Contains(
        "PlayFabCachePreferences:  Leaderboard name not found in Statistics Aggregation Dictionary!"));
}

TEST(PlayFabCachePreferencesTest, ThePlayersRowIsLookedForAroundThePlayerFirst) {
    Leaderboard board;
    board.GlobalEntries = {Entry("A", 1, 0), Entry("ME", 2, 1, true)};
    // With no rows around the player, the search falls back to the top list. Comparing addresses
    // shows that the row itself is returned and not a copy.
    EXPECT_EQ(board.GetCurrentPlayerGlobalLeaderboardEntry(), &board.GlobalEntries[1]);
    board.PlayerGlobalEntries = {Entry("ME", 2, 1, true)};
    EXPECT_EQ(board.GetCurrentPlayerGlobalLeaderboardEntry(), &board.PlayerGlobalEntries[0]);
    // The friend lookup does not borrow the row from the global lists.
    EXPECT_EQ(board.GetCurrentPlayerFriendLeaderboardEntry(), nullptr);
}

TEST(PlayFabCachePreferencesTest, FriendsAreFoundWhateverTheCaseOfTheirId) {
    PlayFabCachePreferences cache;
    // One unverified friend in each list lets the counts and the two searches show that they look
    // only at their own list.
    cache.FriendList = {Friend("ABCD", false), Friend("EF01")};
    cache.DeletedFriendList = {Friend("9999", false)};
    EXPECT_EQ(cache.GetFriend("abcd"), &cache.FriendList[0]);
    EXPECT_FALSE(cache.IsFriendInList("9999"));
    EXPECT_TRUE(cache.IsFriendInDeletedList("9999"));
    EXPECT_EQ(cache.GetUnverifiedFriendCount(), 1);
    EXPECT_EQ(cache.GetUnverifiedDeletedFriendCount(), 1);
    EXPECT_EQ(cache.FindFirstUnverifiedFriend(), &cache.FriendList[0]);
    EXPECT_EQ(cache.FindFirstUnverifiedDeletedFriend(), &cache.DeletedFriendList[0]);
    // Erasing shifts the remaining friends, so pointers handed out before this call must not be
    // used after it. EF01 moves from index 1 to 0.
    cache.RemoveAllUnverifiedFriends();
    ASSERT_EQ(cache.FriendList.size(), 1u);
    EXPECT_EQ(cache.FriendList[0].PlayFabId, "EF01");
}

TEST(PlayFabCachePreferencesTest, DeletingAndUndeletingMoveFriendsBetweenTheLists) {
    // The clock stands still between calls to Advance, which is why a stamp can be compared with a
    // later NowBinary for equality.
    TestSupport::FakeTimeSource clock(DateTimeTools::UNIX_EPOCH_TICKS);
    PlayFabCachePreferences cache;
    cache.FriendList = {Friend("AAAA"), Friend("BBBB")};
    cache.DeletedFriendList = {Friend("CCCC", true)};

    // The id differs in case and is still found. Friend made AAAA verified, so the false checked
    // below comes from this second argument.
    cache.DeleteFriend("aaaa", false);
    ASSERT_EQ(cache.FriendList.size(), 1u);
    ASSERT_EQ(cache.DeletedFriendList.size(), 2u);
    // The moved friend goes to the end, behind CCCC, and keeps the id as it was stored, not as it
    // was typed in the call.
    EXPECT_EQ(cache.DeletedFriendList[1].PlayFabId, "AAAA");
    EXPECT_FALSE(cache.DeletedFriendList[1].Verified);
    EXPECT_EQ(cache.DeletedFriendList[1].VerifiedDateTimeBinary, DateTimeTools::NowBinary());

    // Only in the deleted list: re-marked in place.
    clock.Advance(DateTimeTools::TICKS_PER_HOUR);
    cache.DeleteFriend("CCCC", false);
    EXPECT_EQ(cache.DeletedFriendList.size(), 2u);
    EXPECT_FALSE(cache.DeletedFriendList[0].Verified);
    EXPECT_EQ(cache.DeletedFriendList[0].VerifiedDateTimeBinary, DateTimeTools::NowBinary());

    // An id in neither list changes nothing; in particular no deleted entry is made for it.
    cache.DeleteFriend("NOBODY", true);
    EXPECT_EQ(cache.FriendList.size(), 1u);
    EXPECT_EQ(cache.DeletedFriendList.size(), 2u);

    // Coming back appends the friend, sets Verified again and resets the stamp to 0, although the
    // deletion had just written both.
    cache.UndeleteFriend("cccc");
    ASSERT_EQ(cache.FriendList.size(), 2u);
    EXPECT_EQ(cache.FriendList[1].PlayFabId, "CCCC");
    EXPECT_TRUE(cache.FriendList[1].Verified);
    EXPECT_EQ(cache.FriendList[1].VerifiedDateTimeBinary, 0);
    EXPECT_EQ(cache.DeletedFriendList.size(), 1u);

    // A friend in both lists is not listed twice when it comes back.
    cache.FriendList.push_back(Friend("AAAA"));
    cache.UndeleteFriend("AAAA");
    // BBBB, CCCC and the one AAAA that was already there. The deleted copy is dropped even though
    // nothing was added.
    EXPECT_EQ(cache.FriendList.size(), 3u);
    EXPECT_TRUE(cache.DeletedFriendList.empty());
}

TEST(PlayFabCachePreferencesTest, ARemovedFriendLeavesTheFriendBoardsAndTheRowsBelowMoveUp) {
    PlayFabCachePreferences cache;
    // Both boards are made before a pointer is kept, because adding a board may move those already
    // stored and leave an earlier pointer dangling.
    cache.GetLeaderboard("PI", true);
    cache.GetLeaderboard("25PI", true);
    Leaderboard* with = cache.GetLeaderboard("PI", false);
    with->FriendEntries = {Entry("A", 50, 0), Entry("B", 40, 1), Entry("GONE", 30, 2), Entry("D", 20, 3),
                           Entry("E", 10, 4)};
    // This list starts at position 1, so index and position differ. D must go from 3 to 2 although
    // its index becomes 1: positions are lowered by one, not renumbered from the top.
    with->PlayerFriendEntries = {Entry("B", 40, 1), Entry("GONE", 30, 2), Entry("D", 20, 3)};
    with->GlobalEntries = {Entry("GONE", 30, 7)};
    Leaderboard* without = cache.GetLeaderboard("25PI", false);
    without->FriendEntries = {Entry("A", 1, 0), Entry("B", 2, 1)};

    cache.RemovePlayerFromFriendLeaderboards("gone");

    // Reduces rows to id and position, the two things a removal may affect.
    auto ids = [](const std::vector<LeaderboardEntry>& entries) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : entries) {
            out.emplace_back(e.PlayFabId, e.position);
        }
        return out;
    };
    using Rows = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(ids(with->FriendEntries), (Rows{{"A", 0}, {"B", 1}, {"D", 2}, {"E", 3}}));
    EXPECT_EQ(ids(with->PlayerFriendEntries), (Rows{{"B", 1}, {"D", 2}}));
    // Only the friend lists lose the player; the global row stays, with its position 7.
    EXPECT_EQ(ids(with->GlobalEntries), (Rows{{"GONE", 7}}));
    // A board that never listed the player keeps its positions.
    EXPECT_EQ(ids(without->FriendEntries), (Rows{{"A", 0}, {"B", 1}}));
}

TEST(PlayFabCachePreferencesTest, AnyRowOfAPlayerIsFoundInBoardOrderThenListOrder) {
    PlayFabCachePreferences cache;
    // The values 1 and 2 tell which row was found. 25PI was made first, so its row wins even
    // though it sits in the friend list around the player and the other one in a global list. The
    // ids differ in case from the search and from each other.
    cache.GetLeaderboard("25PI", true)->PlayerFriendEntries = {Entry("abc", 1, 0)};
    cache.GetLeaderboard("PI", true)->GlobalEntries = {Entry("ABC", 2, 0)};
    const LeaderboardEntry* found = cache.FindAnyLeaderboardEntryForPlayer("Abc");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->statValue, 1);
    EXPECT_EQ(cache.FindAnyLeaderboardEntryForPlayer("nobody"), nullptr);
}

TEST(PlayFabCachePreferencesTest, HoursSinceAreMeasuredFromEachStamp) {
    TestSupport::FakeTimeSource clock(DateTimeTools::UNIX_EPOCH_TICKS);
    PlayFabCachePreferences cache;
    cache.UpdateLastCacheUpdateToNow();
    cache.UpdateLastProfileUpdateToNow();
    // Three hours pass, then the request is stamped, then one more hour: 4 hours for the first two
    // stamps and 1 for the request.
    clock.Advance(3 * DateTimeTools::TICKS_PER_HOUR);
    cache.UpdateOnDemandLeaderboardRequestTimeToNow();
    clock.Advance(DateTimeTools::TICKS_PER_HOUR);
    EXPECT_DOUBLE_EQ(cache.GetHoursSinceLastCacheUpdate(), 4.0);
    EXPECT_DOUBLE_EQ(cache.GetHoursSinceLastProfileUpdate(), 4.0);
    EXPECT_DOUBLE_EQ(cache.GetHoursSinceLastOnDemandLeaderboardRequest(), 1.0);
    // This stamp was never set and is still 0. A million hours is about 114 years, so 0 has to
    // count as a time long before the clock's start.
    EXPECT_GT(cache.GetHoursSinceLastOnDemandFriendListUpdateCheck(), 1e6) << "never is long ago";
}

} // namespace
