/*
 * Tests the leaderboard calls over the whole title, around one player and among friends, and the
 * written form they share with the friends list and the player profile. The fixture logs in twelve
 * players with falling values, so a player's index in players_ is also their position on the
 * board, and the expected windows can be read straight from the indexes. Calls that must succeed
 * go through server_.Ok and are checked on the data it returns; refusals go through ExpectError
 * with a status and an error name.
 */
#include "tests/server/calls/CallTestHelpers.h"
#include "tests/server/support/TestServer.h"

#include <gtest/gtest.h>

using namespace ServerTestSupport;
using nlohmann::json;

namespace {

// Players p0..p(n-1) with 25PI values n-1..0: p0 leads.
class BoardCallsTest : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 12; ++i) {
            players_.push_back(server_.Login("p" + std::to_string(i)));
            // Gives p0 the value 11 and p11 the value 0. The values all differ, so no expected
            // order depends on how ties are broken, and p11 shows that a posted zero is a value
            // like any other.
            Post(players_.back(), "25PI", 12 - 1 - i);
        }
    }

    // Values go in through the cloud script function updateStats. A script can fail inside a call
    // that itself succeeds, so the returned data is checked for an Error field as well.
    void Post(const TestServer::Player& player, const std::string& statistic, int value) {
        const auto data = server_.Ok(
            "/Client/ExecuteCloudScript",
            {{"FunctionName", "updateStats"},
             {"FunctionParameter",
              {{"inputValue", {{"id", 1}, {"stats", {{{"Name", statistic}, {"Value", value}}}}}}}}},
            player);
        EXPECT_FALSE(data.contains("Error")) << data.dump();
    }

    // Keeps the order of the rows, so one comparison checks the window's start, its length and its
    // sorting.
    std::vector<int> Positions(const json& data) {
        std::vector<int> positions;
        for (const auto& entry : data["Leaderboard"]) {
            positions.push_back(entry["Position"].get<int>());
        }
        return positions;
    }

    // GoogleTest makes a new fixture for each test, so SetUp fills a new TestServer every time.
    TestServer server_;
    std::vector<TestServer::Player> players_;
};

} // namespace

TEST_F(BoardCallsTest, TheBoardListsFromAPositionWithNamesAndAskedForProfiles) {
    // Only p0 gets a display name; the row of p1 below shows what a player without one looks like.
    server_.Ok("/Client/UpdateUserTitleDisplayName", {{"DisplayName", "Leader"}}, players_[0]);
    const auto data = server_.Ok("/Client/GetLeaderboard",
                                 {{"StatisticName", "25PI"},
                                  {"StartPosition", 0},
                                  {"MaxResultsCount", 3},
                                  {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowCreated", true}}}},
                                 players_[5]);
    // Must hold before the rows are indexed below.
    ASSERT_EQ(data["Leaderboard"].size(), 3u);
    const auto& first = data["Leaderboard"][0];
    EXPECT_EQ(first["PlayFabId"], players_[0].playFabId);
    EXPECT_EQ(first["DisplayName"], "Leader");
    EXPECT_EQ(first["StatValue"], 11);
    EXPECT_EQ(first["Profile"]["DisplayName"], "Leader");
    EXPECT_EQ(first["Profile"]["TitleId"], TestServer::TITLE_ID);
    EXPECT_TRUE(first["Profile"].contains("Created"));
    EXPECT_FALSE(first["Profile"].contains("LastLogin")) << "not asked for";
    EXPECT_FALSE(data["Leaderboard"][1].contains("DisplayName")) << "no name, no DisplayName";
    EXPECT_EQ(data["Version"], 0);
    EXPECT_EQ(Positions(data), (std::vector<int>{0, 1, 2}));

    // Leaves out the count and the profile constraints. Starting at 10, the default would reach to
    // position 19, but the board of twelve ends at 11.
    const auto noProfile =
        server_.Ok("/Client/GetLeaderboard", {{"StatisticName", "25PI"}, {"StartPosition", 10}}, players_[0]);
    EXPECT_EQ(Positions(noProfile), (std::vector<int>{10, 11})) << "the default of 10 cut by the board's end";
    EXPECT_FALSE(noProfile["Leaderboard"][0].contains("Profile"));
}

TEST_F(BoardCallsTest, AroundAPlayerTheWindowCentresOnThemAsFarAsTheEndsAllow) {
    // The windows start at position - (count - 1) / 2 in whole numbers and are then moved to fit
    // the board. Position 6 with 5 results starts at 6 - 2 = 4; with 4 results it starts at 6 - 1
    // = 5, so an even count shows one more player below than above. Position 11 with 5 would start
    // at 9 and is moved up to 7, which keeps the window full. A count above the board's size gives
    // the whole board.
    const struct {
        std::size_t player;
        int count;
        std::vector<int> positions;
    } cases[] = {
        {0, 5, {0, 1, 2, 3, 4}},
        {1, 5, {0, 1, 2, 3, 4}},
        {6, 5, {4, 5, 6, 7, 8}},
        {6, 4, {5, 6, 7, 8}},
        {11, 5, {7, 8, 9, 10, 11}},
        {3, 1, {3}},
        {5, 100, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) {
        const auto data =
            server_.Ok("/Client/GetLeaderboardAroundPlayer",
                       {{"StatisticName", "25PI"}, {"MaxResultsCount", c.count}}, players_[c.player]);
        EXPECT_EQ(Positions(data), c.positions) << "player " << c.player << ", " << c.count << " results";
    }
    // PlayFabId moves the centre from the caller to another player: p0 asks and gets the row of
    // p11.
    const auto other =
        server_.Ok("/Client/GetLeaderboardAroundPlayer",
                   {{"StatisticName", "25PI"}, {"PlayFabId", players_[11].playFabId}, {"MaxResultsCount", 1}},
                   players_[0]);
    EXPECT_EQ(other["Leaderboard"][0]["PlayFabId"], players_[11].playFabId);
}

TEST_F(BoardCallsTest, APlayerWithoutAValueIsListedAloneWithZero) {
    // Logged in but without a posted value. This player is not placed after p11, whose zero was
    // posted, but gets a list of one with position 0.
    const auto newcomer = server_.Login("newcomer");
    const auto data = server_.Ok("/Client/GetLeaderboardAroundPlayer", {{"StatisticName", "25PI"}}, newcomer);
    ASSERT_EQ(data["Leaderboard"].size(), 1u);
    EXPECT_EQ(data["Leaderboard"][0]["PlayFabId"], newcomer.playFabId);
    EXPECT_EQ(data["Leaderboard"][0]["StatValue"], 0);
    EXPECT_EQ(data["Leaderboard"][0]["Position"], 0);
}

TEST_F(BoardCallsTest, FriendBoardsListTheCallerAndFriendsNumberedAmongThemselves) {
    // A reference into players_, so nothing may be added to that vector while it is in use; the
    // newcomer is kept outside it.
    const auto& me = players_[7];
    server_.Ok("/Client/AddFriend", {{"FriendPlayFabId", players_[2].playFabId}}, me);
    server_.Ok("/Client/AddFriend", {{"FriendPlayFabId", players_[10].playFabId}}, me);
    const auto newcomer = server_.Login("newcomer");
    server_.Ok("/Client/AddFriend", {{"FriendPlayFabId", newcomer.playFabId}}, me);

    const auto board =
        server_.Ok("/Client/GetFriendLeaderboard", {{"StatisticName", "25PI"}, {"StartPosition", 0}}, me);
    ASSERT_EQ(board["Leaderboard"].size(), 3u) << "a friend without a value is not on the board";
    // Players 2, 7 and 10 of the whole board become positions 0, 1 and 2 here, with the caller
    // among the friends.
    EXPECT_EQ(board["Leaderboard"][0]["PlayFabId"], players_[2].playFabId);
    EXPECT_EQ(board["Leaderboard"][1]["PlayFabId"], me.playFabId);
    EXPECT_EQ(board["Leaderboard"][2]["PlayFabId"], players_[10].playFabId);
    EXPECT_EQ(Positions(board), (std::vector<int>{0, 1, 2}));

    // p10 is last of the three, at position 2. A window of 2 would start there and run past the
    // end, so it is moved up to start at 1.
    const auto around = server_.Ok(
        "/Client/GetFriendLeaderboardAroundPlayer",
        {{"StatisticName", "25PI"}, {"PlayFabId", players_[10].playFabId}, {"MaxResultsCount", 2}}, me);
    EXPECT_EQ(Positions(around), (std::vector<int>{1, 2}));
    // p3 exists and has a value, so what is refused is asking for someone outside the caller's
    // friends.
    ExpectError(server_.Client().Call("/Client/GetFriendLeaderboardAroundPlayer",
                                      {{"StatisticName", "25PI"}, {"PlayFabId", players_[3].playFabId}},
                                      me.ticket),
                400, "InvalidParams", "not a friend");
    // p7 added p2, but p2 added nobody, so the board of p2 holds p2 alone.
    const auto theirs = server_.Ok("/Client/GetFriendLeaderboard",
                                   {{"StatisticName", "25PI"}, {"StartPosition", 0}}, players_[2]);
    EXPECT_EQ(theirs["Leaderboard"].size(), 1u) << "friendship is one-way";
}

TEST_F(BoardCallsTest, RefusesBoardQueriesOutOfRange) {
    const auto client = server_.Client();
    // The limits are tried from both sides: 0 and 101 results are refused, while the window test
    // above asks for 100 and gets an answer. StartPosition is required, may not be negative, and
    // must be a number, so the text `0` is refused too. An unknown statistic has its own error, on
    // the friends' board as well.
    const CallCase cases[] = {
        {"/Client/GetLeaderboard",
         {{"StatisticName", "25PI"}, {"StartPosition", 0}, {"MaxResultsCount", 0}},
         "InvalidParams"},
        {"/Client/GetLeaderboard",
         {{"StatisticName", "25PI"}, {"StartPosition", 0}, {"MaxResultsCount", 101}},
         "InvalidParams"},
        {"/Client/GetLeaderboard", {{"StatisticName", "25PI"}, {"StartPosition", -1}}, "InvalidParams"},
        {"/Client/GetLeaderboard", {{"StatisticName", "25PI"}}, "InvalidParams"},
        {"/Client/GetLeaderboard", {{"StartPosition", 0}}, "InvalidParams"},
        {"/Client/GetLeaderboard", {{"StatisticName", "NOPE"}, {"StartPosition", 0}}, "StatisticNotFound"},
        {"/Client/GetLeaderboard", {{"StatisticName", "25PI"}, {"StartPosition", "0"}}, "InvalidParams"},
        {"/Client/GetLeaderboard",
         {{"StatisticName", "25PI"}, {"StartPosition", 0}, {"ProfileConstraints", 1}},
         "InvalidParams"},
        {"/Client/GetLeaderboardAroundPlayer",
         {{"StatisticName", "25PI"}, {"PlayFabId", "0000000000000000"}},
         "AccountNotFound"},
        {"/Client/GetFriendLeaderboard",
         {{"StatisticName", "NOPE"}, {"StartPosition", 0}},
         "StatisticNotFound"},
        {"/Client/GetFriendLeaderboardAroundPlayer",
         {{"StatisticName", "25PI"}, {"MaxResultsCount", 1000}},
         "InvalidParams"},
    };
    for (const auto& c : cases) {
        // The request's body is the failure message, which tells the rows for one operation apart.
        ExpectError(client.Call(c.operation, c.body, players_[0].ticket), 400, c.error, c.body.dump());
    }
}

// Boards, friend lists and profiles are written as text, not built as documents: each answer must still
// be the library's own form of its document, fields in the protocol's order, names byte for byte.
TEST_F(BoardCallsTest, WrittenAnswersKeepTheLibrarysFormAndTheProtocolsFieldOrder) {
    // Quotes and the backslash need escaping in JSON, while the two-byte and the four-byte UTF-8
    // character must pass through unescaped.
    const std::string name = "Zo\xc3\xab \"Q\" \\ \xf0\x9f\xa5\xa7";
    server_.Ok("/Client/UpdateUserTitleDisplayName", {{"DisplayName", name}}, players_[0]);
    // Makes p0 a friend of p1, who asks in the cases below. The named p0 then comes first in each
    // answer: at the top of the boards, in p1's window of three, and as the only friend.
    server_.Ok("/Client/AddFriend", {{"FriendPlayFabId", players_[0].playFabId}}, players_[1]);
    const json all = {
        {"ShowDisplayName", true}, {"ShowCreated", true}, {"ShowLastLogin", true}, {"ShowLocations", true}};
    // The order matters here, since the lists are compared with the fields as they arrive.
    const std::vector<std::string> entryFields = {"PlayFabId", "DisplayName", "StatValue", "Position",
                                                  "Profile"};
    const std::vector<std::string> profileFields = {"PlayerId", "TitleId",   "DisplayName",
                                                    "Created",  "LastLogin", "Locations"};
    const struct {
        const char* operation;
        json body;
        // Where in "data" the first entry is, and the fields it must have in this order.
        std::vector<std::string> path;
        std::vector<std::string> fields;
    } cases[] = {
        {"/Client/GetLeaderboard",
         {{"StatisticName", "25PI"}, {"StartPosition", 0}, {"ProfileConstraints", all}},
         {"Leaderboard"},
         entryFields},
        {"/Client/GetLeaderboardAroundPlayer",
         {{"StatisticName", "25PI"}, {"MaxResultsCount", 3}, {"ProfileConstraints", all}},
         {"Leaderboard"},
         entryFields},
        {"/Client/GetFriendLeaderboard",
         {{"StatisticName", "25PI"}, {"StartPosition", 0}, {"ProfileConstraints", all}},
         {"Leaderboard"},
         entryFields},
        {"/Client/GetFriendsList",
         {{"ProfileConstraints", all}},
         {"Friends"},
         {"FriendPlayFabId", "TitleDisplayName", "Tags", "Profile"}},
        {"/Client/GetPlayerProfile",
         {{"PlayFabId", players_[0].playFabId}, {"ProfileConstraints", all}},
         {},
         {"PlayerProfile"}},
    };
    for (const auto& c : cases) {
        // Uses the plain client because the test needs the body's exact bytes, not parsed data.
        const auto answer = server_.Client().Call(c.operation, c.body, players_[1].ticket);
        ASSERT_EQ(answer.status, 200) << c.operation << ": " << answer.body;
        // ordered_json keeps the fields as they came. The plain json type sorts its keys, which
        // would hide a wrong order.
        const auto document = nlohmann::ordered_json::parse(answer.body);
        // Writes the parsed document again, compact and without escaping to ASCII. The two texts
        // are equal only if the server wrote the same spacing, escapes and number forms as the
        // library does.
        EXPECT_EQ(answer.body,
                  document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << c.operation;
        EXPECT_EQ(document.begin().key(), "code") << c.operation;
        // Follows the path from `data`, taking the first element at each step: `Leaderboard` leads
        // to Leaderboard[0]. The empty path of GetPlayerProfile stays at `data`, whose one field
        // is the profile.
        const nlohmann::ordered_json* first = &document["data"];
        for (const auto& step : c.path) {
            first = &(*first)[step][0];
        }
        std::vector<std::string> fields;
        for (const auto& field : first->items()) {
            fields.push_back(field.key());
        }
        EXPECT_EQ(fields, c.fields) << c.operation;
        // Entries of boards and friend lists hold their profile as `Profile`, the profile call as
        // `PlayerProfile`; its fields must have the same order in both.
        const auto& profile = first->contains("Profile") ? (*first)["Profile"] : (*first)["PlayerProfile"];
        fields.clear();
        for (const auto& field : profile.items()) {
            fields.push_back(field.key());
        }
        EXPECT_EQ(fields, profileFields) << c.operation;
        EXPECT_EQ(profile["DisplayName"], name) << c.operation;
    }
}
