/*
 * Runs one set of behaviour tests against each engine that StorageEngines() lists, through the
 * Storage interface alone. SetUp makes a new place for each test and opens a first storage on it,
 * which the tests reach through S(). Several tests open the same place a second time to prove that
 * the data lives in the engine and not in the memory of the first storage object. Times are passed
 * in by the tests, so results don't depend on the real clock.
 */
#include "server/core/Storage.h"
#include "tests/server/support/StorageEngines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Zintra::Server;
using ServerTestSupport::StorageEngine;

namespace {

// Shared by nearly all calls here, so an engine can't lean on differing times to order its data.
constexpr std::int64_t NOW = 1'798'000'000'000;

class StorageSuiteTest : public testing::TestWithParam<StorageEngine> {
protected:
    void SetUp() override {
        place_ = GetParam().makePlace();
        // A null place means the engine is not available. The skip returns from SetUp at once,
        // storage_ stays null, and gtest does not run the test body.
        if (!place_) {
            GTEST_SKIP() << GetParam().name << " cannot run here";
        }
        storage_ = place_->Open();
    }

    // Creates the player on first use; the same customId again within a test answers the same
    // player. The result is dereferenced unchecked because a login that may create is expected to
    // answer one.
    std::string NewPlayer(const std::string& customId) {
        return storage_->Login("CustomId", customId, true, NOW)->player.playFabId;
    }

    Storage& S() { return *storage_; }

    // Declared before storage_ so that it is destroyed after it: the storage closes while its
    // folder or title still exists.
    std::unique_ptr<ServerTestSupport::StoragePlace> place_;
    std::unique_ptr<Storage> storage_;
};

// Keeps the order of the entries, so comparing the result checks the ranking as well as the
// members.
std::vector<std::string> Ids(const std::vector<BoardEntry>& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries) {
        ids.push_back(entry.playFabId);
    }
    return ids;
}

} // namespace

TEST_P(StorageSuiteTest, ALoginIdIsLinkedToOnePlayerCreatedOnlyWhenAsked) {
    // A login that may not create answers nothing and must leave nothing behind; newlyCreated on
    // the next login proves that.
    EXPECT_EQ(S().Login("CustomId", "abc", false, NOW), std::nullopt);
    const auto first = S().Login("CustomId", "abc", true, NOW);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->newlyCreated);
    EXPECT_EQ(first->player.lastLoginMilliseconds, std::nullopt);
    EXPECT_EQ(first->player.playFabId.size(), 16u);
    EXPECT_EQ(first->player.playFabId.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    const auto second = S().Login("CustomId", "abc", false, NOW + 5);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->newlyCreated);
    EXPECT_EQ(second->player.playFabId, first->player.playFabId);
    // Login answers the time of the previous login and stores the new one: here it gives NOW,
    // while FindPlayer afterwards gives NOW + 5.
    EXPECT_EQ(second->player.lastLoginMilliseconds, NOW) << "the login before this one";
    EXPECT_EQ(S().FindPlayer(first->player.playFabId)->lastLoginMilliseconds, NOW + 5);

    const auto device = S().Login("DeviceId", "abc", true, NOW);
    EXPECT_NE(device->player.playFabId, first->player.playFabId) << "kinds of id are apart";
}

TEST_P(StorageSuiteTest, DisplayNamesAreUniqueWithoutRegardToCase) {
    const std::string ann = NewPlayer("ann");
    const std::string bob = NewPlayer("bob");
    EXPECT_EQ(S().SetDisplayName(ann, "Quib Star"), NameClaim::Claimed);
    EXPECT_EQ(S().SetDisplayName(bob, "QUIB STAR"), NameClaim::Taken);
    // The uniqueness check has to leave out the player's own name, or this change of case would
    // come back as Taken.
    EXPECT_EQ(S().SetDisplayName(ann, "quib star"), NameClaim::Claimed)
        << "a player may change the case of their own";
    EXPECT_EQ(S().FindPlayerByDisplayName("Quib STAR")->playFabId, ann);
    EXPECT_EQ(S().SetDisplayName(ann, "Other"), NameClaim::Claimed);
    EXPECT_EQ(S().SetDisplayName(bob, "Quib Star"), NameClaim::Claimed) << "the old name is free again";
    EXPECT_EQ(S().FindPlayer(bob)->displayName, "Quib Star");
    EXPECT_EQ(S().FindPlayerByDisplayName("nobody"), std::nullopt);
}

TEST_P(StorageSuiteTest, OnlyOnePlayerWinsANameClaimedAtOnce) {
    std::vector<std::string> players;
    for (int i = 0; i < 8; ++i) {
        players.push_back(NewPlayer("p" + std::to_string(i)));
    }
    std::atomic<int> claimed = 0;
    std::vector<std::thread> threads;
    for (const auto& id : players) {
        // The threads share one storage object, so the claim must be a single atomic step in the
        // engine. If it looked the name up and wrote it separately, two threads could both find it
        // free and the count would pass 1.
        threads.emplace_back([&, id] {
            if (S().SetDisplayName(id, "Same Name") == NameClaim::Claimed) {
                ++claimed;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(claimed.load(), 1);
}

TEST_P(StorageSuiteTest, TextIsStoredAndReturnedByteForByte) {
    // Each text is a trap for some careless handling: SQL quoting, the Redis wire protocol, format
    // strings, C strings or UTF-8 checks. The explicit length 8 (3 + 1 + 4) keeps the NUL and the
    // four characters behind it, which a plain literal would lose.
    const std::string texts[] = {
        "Robert'); DROP TABLE players;--",
        "*3\r\n$3\r\nDEL\r\n$4\r\nkeys\r\n",
        "FLUSHALL",
        "\" OR 1=1 --",
        "名前🙂\\n%s%d{}",
        std::string("nul\0byte", 8),
        "\xFF\xFE not UTF-8",
    };
    const std::string player = NewPlayer(texts[0]);
    EXPECT_EQ(S().Login("CustomId", texts[0], false, NOW)->player.playFabId, player);
    for (const auto& text : texts) {
        ASSERT_EQ(S().SetDisplayName(player, text), NameClaim::Claimed);
        EXPECT_EQ(S().FindPlayer(player)->displayName, text);
        // The text serves as both key and value, so keys have to be kept byte for byte too.
        S().SetTitleData(text, text);
        EXPECT_EQ(S().TitleData().at(text), text);
    }
    const auto reopened = place_->Open();
    // Each SetDisplayName replaced the one before, so the last text remains, while the title data
    // has gathered one entry for each of the seven different keys.
    EXPECT_EQ(reopened->FindPlayer(player)->displayName, texts[std::size(texts) - 1]);
    EXPECT_EQ(reopened->TitleData().size(), std::size(texts));
}

TEST_P(StorageSuiteTest, FriendListsAreOneWayOrderedAndBounded) {
    const std::string ann = NewPlayer("ann");
    const std::string bob = NewPlayer("bob");
    const std::string cy = NewPlayer("cy");
    // The last argument is the limit on the list. cy and bob fill it; bob again is still
    // AlreadyFriends, so the duplicate check comes before the limit, and only a new name gets
    // TooManyFriends.
    EXPECT_EQ(S().AddFriend(ann, cy, 2), FriendAddition::Added);
    EXPECT_EQ(S().AddFriend(ann, bob, 2), FriendAddition::Added);
    EXPECT_EQ(S().AddFriend(ann, bob, 2), FriendAddition::AlreadyFriends);
    EXPECT_EQ(S().AddFriend(ann, NewPlayer("dee"), 2), FriendAddition::TooManyFriends);
    // Friends come in the order they were added, not in the order the players were created, which
    // would put bob first.
    EXPECT_EQ(S().Friends(ann), (std::vector<std::string>{cy, bob}));
    EXPECT_TRUE(S().Friends(bob).empty()) << "one-way";
    EXPECT_TRUE(S().RemoveFriend(ann, cy));
    EXPECT_FALSE(S().RemoveFriend(ann, cy));
    EXPECT_EQ(place_->Open()->Friends(ann), (std::vector<std::string>{bob}));
}

TEST_P(StorageSuiteTest, TitleDataIsSetReplacedAndDeleted) {
    S().SetTitleData("VI", std::string(R"({"v":"1.23","u":"1"})"));
    S().SetTitleData("CS", std::string("a"));
    S().SetTitleData("CS", std::string("b"));
    S().SetTitleData("XX", std::string("x"));
    S().SetTitleData("XX", std::nullopt);
    // Deleting a key that was never set is allowed and changes nothing.
    S().SetTitleData("never there", std::nullopt);
    const std::map<std::string, std::string> expected = {{"CS", "b"}, {"VI", R"({"v":"1.23","u":"1"})"}};
    EXPECT_EQ(S().TitleData(), expected);
    EXPECT_EQ(place_->Open()->TitleData(), expected);
}

TEST_P(StorageSuiteTest, StatisticsAreDefinedOnce) {
    EXPECT_EQ(S().DefineStatistic("PI", Aggregation::Max), Definition::Created);
    // The second definition is turned down whole: the aggregation stays Max, as the next check
    // shows.
    EXPECT_EQ(S().DefineStatistic("PI", Aggregation::Sum), Definition::AlreadyDefined);
    EXPECT_EQ(S().FindStatisticDefinition("PI")->aggregation, Aggregation::Max);
    // Statistic names are case-sensitive, unlike display names.
    EXPECT_EQ(S().FindStatisticDefinition("pi"), std::nullopt);
    EXPECT_EQ(S().StatisticDefinitions().size(), 1u);
    // Writing to an undefined statistic answers nothing instead of defining it on the fly.
    EXPECT_EQ(S().UpdateStatistic(NewPlayer("a"), "NOPE", 1, NOW), std::nullopt);
}

TEST_P(StorageSuiteTest, WritesCombineByTheStatisticsAggregation) {
    for (const auto& [name, method] :
         {std::pair{"MAX", Aggregation::Max}, std::pair{"MIN", Aggregation::Min},
          std::pair{"LAST", Aggregation::Last}, std::pair{"SUM", Aggregation::Sum}}) {
        ASSERT_EQ(S().DefineStatistic(name, method), Definition::Created);
    }
    const std::string ann = NewPlayer("ann");
    // Writing 5, 9, 2 in this order leaves MAX at 9, MIN at 2, LAST at 2 and SUM at 5 + 9 + 2 =
    // 16.
    for (const std::int32_t value : {5, 9, 2}) {
        for (const char* name : {"MAX", "MIN", "LAST", "SUM"}) {
            (void)S().UpdateStatistic(ann, name, value, NOW);
        }
    }
    // An empty list of names asks for all of the player's statistics; with names given, as below,
    // unknown ones are left out of the answer.
    const auto values = S().PlayerStatistics(ann, {});
    std::map<std::string, std::int32_t> byName;
    for (const auto& value : values) {
        byName[value.name] = value.value;
    }
    EXPECT_EQ(byName,
              (std::map<std::string, std::int32_t>{{"LAST", 2}, {"MAX", 9}, {"MIN", 2}, {"SUM", 16}}));
    const auto named = S().PlayerStatistics(ann, {"SUM", "NOPE"});
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].value, 16);
    EXPECT_EQ(S().UpdateStatistic(ann, "MAX", 4, NOW)->value, 9) << "answers what is stored";
    EXPECT_TRUE(S().PlayerStatistics(NewPlayer("bob"), {}).empty());
}

TEST_P(StorageSuiteTest, BoardsOrderByValueThenByWhoReachedItFirst) {
    ASSERT_EQ(S().DefineStatistic("PI", Aggregation::Max), Definition::Created);
    // a is created before b, but b reaches 50 first, so the tie shows whether the engine orders by
    // arrival or by creation. Each update carries the same NOW, so the time given can't settle it:
    // the engine needs an order of its own.
    const std::string a = NewPlayer("a");
    const std::string b = NewPlayer("b");
    const std::string c = NewPlayer("c");
    const std::string d = NewPlayer("d");
    (void)S().UpdateStatistic(b, "PI", 50, NOW);
    (void)S().UpdateStatistic(a, "PI", 50, NOW);
    (void)S().UpdateStatistic(c, "PI", -10, NOW);
    (void)S().UpdateStatistic(d, "PI", 70, NOW);
    (void)S().UpdateStatistic(b, "PI", 40, NOW); // lower: Max keeps 50 and b keeps its place before a
    // d leads with 70, b and a share 50 with b there first, and c is last with -10.
    EXPECT_EQ(Ids(S().BoardRange("PI", 0, 10)), (std::vector<std::string>{d, b, a, c}));
    (void)S().UpdateStatistic(c, "PI", 50, NOW);
    EXPECT_EQ(Ids(S().BoardRange("PI", 0, 10)), (std::vector<std::string>{d, b, a, c}))
        << "c reached 50 last";
    (void)S().UpdateStatistic(a, "PI", 71, NOW);
    const auto board = S().BoardRange("PI", 0, 10);
    // a rises from 50 to 71 and takes the lead, which leaves b before c in the tie on 50.
    EXPECT_EQ(Ids(board), (std::vector<std::string>{a, d, b, c}));
    for (std::size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i].position, static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(board[0].value, 71);
    // The arguments are a start position counted from 0 and a count: (1, 2) gives the second and
    // third entries, and a start of 4 on a board of four gives none.
    EXPECT_EQ(Ids(S().BoardRange("PI", 1, 2)), (std::vector<std::string>{d, b}));
    EXPECT_TRUE(S().BoardRange("PI", 4, 10).empty());
    EXPECT_EQ(S().BoardSize("PI"), 4);
    EXPECT_EQ(S().BoardEntryOf("PI", c)->position, 3);
    EXPECT_EQ(S().BoardEntryOf("PI", c)->value, 50);
    // A player without a value for the statistic has no entry, rather than one with value 0.
    EXPECT_EQ(S().BoardEntryOf("PI", NewPlayer("e")), std::nullopt);
    EXPECT_EQ(S().BoardSize("NOPE"), 0);

    const auto reopened = place_->Open();
    EXPECT_EQ(Ids(reopened->BoardRange("PI", 0, 10)), (std::vector<std::string>{a, d, b, c}))
        << "the order of equal values survives a restart";
}

TEST_P(StorageSuiteTest, PlayersAreListedInOrderOfCreation) {
    const std::string a = NewPlayer("a");
    const std::string b = NewPlayer("b");
    const std::string c = NewPlayer("c");
    // Skips one player and takes up to five; with three players that leaves b and c.
    const auto list = S().ListPlayers(1, 5);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].playFabId, b);
    EXPECT_EQ(list[1].playFabId, c);
    // The answer follows the order of the ids asked for and drops the unknown one without leaving
    // a gap.
    const auto found = S().FindPlayers({c, "0000000000000000", a});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].playFabId, c);
    EXPECT_EQ(found[1].playFabId, a);
}

// The engine's name becomes the end of each test's name, so gtest requires it to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, StorageSuiteTest, testing::ValuesIn(ServerTestSupport::StorageEngines()),
                         [](const testing::TestParamInfo<StorageEngine>& info) { return info.param.name; });
