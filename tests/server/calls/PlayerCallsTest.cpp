/*
 * Drives the calls about statistics, title data, display names and friends over HTTP, as a player
 * with a ticket and as the owner with the secret key. Tests mostly write through one call and read
 * back through another, so they check what was stored and not only what was answered. Refusals run
 * from tables, and several tests read again afterwards to see that refused writes changed nothing.
 * Each test starts its own TestServer and logs its players in first, since the player calls need
 * their tickets and ids.
 */
#include "tests/server/calls/CallTestHelpers.h"
#include "tests/server/support/TestServer.h"

#include "library/util/WordsBlackList.h"

#include <gtest/gtest.h>

using namespace ServerTestSupport;
using nlohmann::json;

namespace {

// Wraps a list of Name and Value pairs in the body the script call expects. The id comes back as
// messageValue, so passing 8 instead of the default 7 shows that an answer belongs to its own
// request.
json UpdateStats(json stats, int id = 7) {
    return {{"FunctionName", "updateStats"},
            {"FunctionParameter", {{"inputValue", {{"id", id}, {"stats", std::move(stats)}}}}}};
}

// Turns the list of statistics into one object of name to value. Tests can then compare everything
// a player has in one check, whatever order the server lists it in, and an extra or missing
// statistic fails that check too.
json Statistics(const TestServer& server, const TestServer::Player& player) {
    json byName = json::object();
    const json data = server.Ok("/Client/GetPlayerStatistics", json::object(), player);
    for (const auto& statistic : data["Statistics"]) {
        byName[statistic["StatisticName"].get<std::string>()] = statistic["Value"];
    }
    return byName;
}

} // namespace

TEST(PlayerCallsTest, UpdateStatsWritesByMaxSkipsWhatItCannotWriteAndAnswersTheId) {
    TestServer server;
    const auto ann = server.Login("ann");
    // These are the first values for both names, so they are stored as they are, the negative one
    // included.
    auto data =
        server.Ok("/Client/ExecuteCloudScript",
                  UpdateStats({{{"Name", "PI"}, {"Value", 30}}, {{"Name", "25PI"}, {"Value", -9000}}}), ann);
    // Comparing the whole object also fails if the result gains another field.
    EXPECT_EQ(data["FunctionResult"], json({{"messageValue", 7}}));
    EXPECT_EQ(data["FunctionName"], "updateStats");
    for (const char* field : {"Revision", "ExecutionTimeSeconds", "MemoryConsumedBytes", "APIRequestsIssued",
                              "HttpRequestsIssued"}) {
        EXPECT_TRUE(data.contains(field)) << field;
    }
    // Two rows can be written and four cannot: an unknown name, a fraction, 4294967296, which is
    // 2^32 and too big for 32 bits, and a number sent as text. The bad rows must not stop the good
    // ones.
    data = server.Ok("/Client/ExecuteCloudScript",
                     UpdateStats({{{"Name", "PI"}, {"Value", 12}},
                                  {{"Name", "25PI"}, {"Value", -8000}},
                                  {{"Name", "NOPE"}, {"Value", 1}},
                                  {{"Name", "100PI"}, {"Value", 1.5}},
                                  {{"Name", "200PI"}, {"Value", 4294967296}},
                                  {{"Name", "400PI"}, {"Value", "5"}}},
                                 8),
                     ann);
    EXPECT_EQ(data["FunctionResult"]["messageValue"], 8);
    // Four entries, matching the four rows that were skipped.
    EXPECT_EQ(data["Logs"].size(), 4u) << data.dump();
    // The higher value wins: 12 does not replace 30, while -8000 does replace -9000.
    EXPECT_EQ(Statistics(server, ann), json({{"25PI", -8000}, {"PI", 30}}));

    // A statistic the player has no value for is left out of the answer instead of being an error
    // or a zero.
    const auto one =
        server.Ok("/Client/GetPlayerStatistics", {{"StatisticNames", {"PI", "1KPI"}}}, ann)["Statistics"];
    EXPECT_EQ(one, json::parse(R"([{"StatisticName":"PI","Value":30,"Version":0}])"));
}

TEST(PlayerCallsTest, UpdateStatsOfTheWrongShapeIsAScriptErrorThatWritesNothing) {
    TestServer server;
    const auto ann = server.Login("ann");
    // The shapes go from no parameter at all to a list that is wrong only in its second entry.
    // That last row puts a good PI of 5 ahead of the number 3, so the read after the loop also
    // shows that nothing is written before the whole list has been checked.
    const json parameters[] = {
        json(),
        json(5),
        json({{"stats", json::array()}}),
        json({{"inputValue", {{"id", "x"}, {"stats", json::array()}}}}),
        json({{"inputValue", {{"id", 1}, {"stats", {{"Name", "PI"}}}}}}),
        json({{"inputValue", {{"id", 1}, {"stats", {{{"Name", "PI"}, {"Value", 5}}, 3}}}}}),
    };
    for (const auto& parameter : parameters) {
        // The call itself succeeds even though the script fails: the failure is reported as Error
        // inside the data, and FunctionResult is then absent.
        const auto data = server.Ok("/Client/ExecuteCloudScript",
                                    {{"FunctionName", "updateStats"}, {"FunctionParameter", parameter}}, ann);
        EXPECT_EQ(data["Error"]["Error"], "JavascriptException") << parameter.dump();
        EXPECT_FALSE(data.contains("FunctionResult")) << parameter.dump();
    }
    EXPECT_EQ(Statistics(server, ann), json::object());
    const auto unknown = server.Ok("/Client/ExecuteCloudScript", {{"FunctionName", "dropTables"}}, ann);
    EXPECT_EQ(unknown["Error"]["Error"], "CloudScriptNotFound");
}

TEST(PlayerCallsTest, TitleDataIsSetByTheOwnerAndReadByPlayers) {
    TestServer server;
    server.Admin("/Admin/SetTitleData", {{"Key", "VI"}, {"Value", R"({"v":"1.23","u":"1"})"}});
    server.Admin("/Admin/SetTitleData", {{"Key", "CS"}, {"Value", R"({"l":1,"h":2.0})"}});
    // Setting a key to null removes it, so GONE must show up neither in the full read nor when
    // asked for by name.
    server.Admin("/Admin/SetTitleData", {{"Key", "GONE"}, {"Value", "x"}});
    server.Admin("/Admin/SetTitleData", {{"Key", "GONE"}, {"Value", nullptr}});
    const auto ann = server.Login("ann");
    // Values are text that happens to hold JSON. They must come back character for character, so
    // 2.0 must not turn into 2.
    EXPECT_EQ(server.Ok("/Client/GetTitleData", json::object(), ann)["Data"],
              json({{"CS", R"({"l":1,"h":2.0})"}, {"VI", R"({"v":"1.23","u":"1"})"}}));
    // Keys that were removed or never set are passed over without an error.
    EXPECT_EQ(server.Ok("/Client/GetTitleData", {{"Keys", {"VI", "GONE", "NEVER"}}}, ann)["Data"],
              json({{"VI", R"({"v":"1.23","u":"1"})"}}));
    // A null Keys means the same as no Keys: both remaining entries come back. A single text in
    // place of a list is refused below.
    EXPECT_EQ(server.Ok("/Client/GetTitleData", {{"Keys", nullptr}}, ann)["Data"].size(), 2u);
    ExpectError(server.Client().Call("/Client/GetTitleData", {{"Keys", "VI"}}, ann.ticket), 400,
                "InvalidParams");
    EXPECT_EQ(server.Admin("/Admin/GetTitleData", {{"Keys", {"CS"}}})["Data"].size(), 1u);
}

TEST(PlayerCallsTest, TheOwnerDefinesStatisticsAndWritesForAnyPlayer) {
    TestServer server;
    const auto ann = server.Login("ann");
    const auto created = server.Admin("/Admin/CreatePlayerStatisticDefinition",
                                      {{"StatisticName", "LAPS"}, {"AggregationMethod", "Sum"}});
    EXPECT_EQ(created["Statistic"]["AggregationMethod"], "Sum");
    // Both entries name the same statistic in one call. With Sum the second adds to the first, 2 +
    // 3 = 5, so neither may be dropped as a duplicate.
    server.Admin("/Server/UpdatePlayerStatistics",
                 {{"PlayFabId", ann.playFabId},
                  {"Statistics",
                   {{{"StatisticName", "LAPS"}, {"Value", 2}}, {{"StatisticName", "LAPS"}, {"Value", 3}}}}});
    EXPECT_EQ(Statistics(server, ann), json({{"LAPS", 5}}));

    const auto client = server.Client();
    // The first row names LAPS again after it was defined above. The value 1LL << 40 is
    // 1099511627776, far outside 32 bits; here it refuses the call, while the script call only
    // skips such a row.
    const CallCase cases[] = {
        {"/Admin/CreatePlayerStatisticDefinition", {{"StatisticName", "LAPS"}}, "InvalidParams"},
        {"/Admin/CreatePlayerStatisticDefinition",
         {{"StatisticName", "X"}, {"AggregationMethod", "Avg"}},
         "InvalidParams"},
        {"/Server/UpdatePlayerStatistics",
         {{"PlayFabId", "0000000000000000"}, {"Statistics", json::array()}},
         "AccountNotFound"},
        {"/Server/UpdatePlayerStatistics",
         {{"PlayFabId", ann.playFabId}, {"Statistics", {{{"StatisticName", "NOPE"}, {"Value", 1}}}}},
         "StatisticNotFound"},
        {"/Server/UpdatePlayerStatistics",
         {{"PlayFabId", ann.playFabId}, {"Statistics", {{{"StatisticName", "LAPS"}, {"Value", 1LL << 40}}}}},
         "InvalidParams"},
        {"/Admin/SetTitleData", {{"Value", "x"}}, "InvalidParams"},
    };
    for (const auto& c : cases) {
        // These calls carry the secret key and an empty ticket, so the errors come from the bodies
        // and not from missing rights.
        ExpectError(client.Call(c.operation, c.body, "", TestServer::SECRET_KEY), 400, c.error,
                    c.body.dump());
    }
    EXPECT_EQ(Statistics(server, ann), json({{"LAPS", 5}})) << "refused writes wrote nothing";
}

TEST(PlayerCallsTest, DisplayNamesAreCheckedUniqueAndShownInProfiles) {
    TestServer server;
    const auto ann = server.Login("ann");
    const auto bob = server.Login("bob");
    // Blanks around the name are trimmed before it is stored, and the answer gives the stored
    // form.
    EXPECT_EQ(server.Ok("/Client/UpdateUserTitleDisplayName", {{"DisplayName", "  Quib Star "}},
                        ann)["DisplayName"],
              "Quib Star");
    const auto client = server.Client();
    // Bob sends these while ann holds "Quib Star", so the first row shows that names are compared
    // without regard to case. The name is a json value so that rows can also send a number and
    // null.
    const struct {
        json name;
        const char* error;
    } refused[] = {
        {"quib STAR", "NameNotAvailable"},
        {"Al", "InvalidParams"},
        {std::string(26, 'z'), "InvalidParams"},
        {"Bad\x01Name", "InvalidParams"},
        {"Mr " + Orvalis::Utilities::WordsBlackList::Entries().front(), "ProfaneDisplayName"},
        {42, "InvalidParams"},
        {nullptr, "InvalidParams"},
    };
    for (const auto& c : refused) {
        ExpectError(client.Call("/Client/UpdateUserTitleDisplayName", {{"DisplayName", c.name}}, bob.ticket),
                    400, c.error, c.name.dump());
    }
    // Bob reads ann's profile. Statistics are asked for but held back because the profile is
    // someone else's, while Created is absent because it was not asked for.
    const auto profile = server.Ok("/Client/GetPlayerProfile",
                                   {{"PlayFabId", ann.playFabId},
                                    {"ProfileConstraints",
                                     {{"ShowDisplayName", true},
                                      {"ShowLastLogin", true},
                                      {"ShowLocations", true},
                                      {"ShowStatistics", true}}}},
                                   bob)["PlayerProfile"];
    EXPECT_EQ(profile["PlayerId"], ann.playFabId);
    EXPECT_EQ(profile["DisplayName"], "Quib Star");
    EXPECT_TRUE(profile.contains("LastLogin"));
    EXPECT_EQ(profile["Locations"], json::array()) << "loopback has no country";
    EXPECT_FALSE(profile.contains("Statistics")) << "not shown to other players";
    EXPECT_FALSE(profile.contains("Created"));
    // Without a PlayFabId the call answers with the caller's own profile.
    EXPECT_EQ(server.Ok("/Client/GetPlayerProfile", json::object(), bob)["PlayerProfile"]["PlayerId"],
              bob.playFabId);
    ExpectError(client.Call("/Client/GetPlayerProfile", {{"PlayFabId", "0000000000000000"}}, bob.ticket), 400,
                "AccountNotFound");
}

TEST(PlayerCallsTest, FriendsAreAddedByIdOrNameOneWayAndRemoved) {
    TestServer server;
    const auto ann = server.Login("ann");
    const auto bob = server.Login("bob");
    const auto cy = server.Login("cy");
    // The name has to be set before ann can add cy by it. She then asks for "CYRUS", so the lookup
    // must ignore case.
    server.Ok("/Client/UpdateUserTitleDisplayName", {{"DisplayName", "Cyrus"}}, cy);
    EXPECT_EQ(server.Ok("/Client/AddFriend", {{"FriendPlayFabId", bob.playFabId}}, ann)["Created"], true);
    EXPECT_EQ(server.Ok("/Client/AddFriend", {{"FriendTitleDisplayName", "CYRUS"}}, ann)["Created"], true);
    const auto friends = server.Ok("/Client/GetFriendsList",
                                   {{"ProfileConstraints", {{"ShowDisplayName", true}}}}, ann)["Friends"];
    // ASSERT ends the test here if the count is wrong, because indexing a missing entry of a const
    // json list is undefined.
    ASSERT_EQ(friends.size(), 2u);
    // Friends are listed in the order they were added. Bob never set a display name, so his entry
    // has no such field instead of an empty one.
    EXPECT_EQ(friends[0]["FriendPlayFabId"], bob.playFabId);
    EXPECT_FALSE(friends[0].contains("TitleDisplayName"));
    EXPECT_EQ(friends[1]["TitleDisplayName"], "Cyrus");
    EXPECT_EQ(friends[1]["Profile"]["DisplayName"], "Cyrus");
    EXPECT_EQ(friends[1]["Tags"], json::array());
    // Friendship goes one way: ann added bob, but bob's own list stays empty.
    EXPECT_TRUE(server.Ok("/Client/GetFriendsList", json::object(), bob)["Friends"].empty());

    const auto client = server.Client();
    // These rows rely on the list built above: adding bob again is refused only because he is
    // already on it. They also cover adding oneself, ids and names nobody has, and bodies that
    // name no friend.
    const CallCase cases[] = {
        {"/Client/AddFriend", {{"FriendPlayFabId", bob.playFabId}}, "UsersAlreadyFriends"},
        {"/Client/AddFriend", {{"FriendPlayFabId", ann.playFabId}}, "InvalidParams"},
        {"/Client/AddFriend", {{"FriendPlayFabId", "0000000000000000"}}, "AccountNotFound"},
        {"/Client/AddFriend", {{"FriendTitleDisplayName", "Nobody"}}, "AccountNotFound"},
        {"/Client/AddFriend", {{"FriendUsername", "bob"}}, "AccountNotFound"},
        {"/Client/AddFriend", {{"FriendEmail", "bob@example.org"}}, "AccountNotFound"},
        {"/Client/AddFriend", json::object(), "InvalidParams"},
        {"/Client/RemoveFriend", json::object(), "InvalidParams"},
        {"/Client/RemoveFriend", {{"FriendPlayFabId", "0000000000000000"}}, "UserNotFriend"},
    };
    for (const auto& c : cases) {
        ExpectError(client.Call(c.operation, c.body, ann.ticket), 400, c.error, c.body.dump());
    }
    // Removing bob answers with an empty object. Doing it twice is an error, which also proves
    // that the first removal took effect.
    EXPECT_EQ(server.Ok("/Client/RemoveFriend", {{"FriendPlayFabId", bob.playFabId}}, ann), json::object());
    ExpectError(client.Call("/Client/RemoveFriend", {{"FriendPlayFabId", bob.playFabId}}, ann.ticket), 400,
                "UserNotFriend");
}

TEST(PlayerCallsTest, AFriendListHoldsAHundredFriends) {
    Zintra::Server::ServerSettings settings;
    // The test logs in 102 players: ann, her hundred friends and the one too many. The login limit
    // is raised so that throttling does not end the run before the friend limit is reached.
    settings.loginsPerWindow = 1000;
    TestServer server(settings);
    const auto ann = server.Login("ann");
    for (int i = 0; i < 100; ++i) {
        server.Ok("/Client/AddFriend", {{"FriendPlayFabId", server.Login("f" + std::to_string(i)).playFabId}},
                  ann);
    }
    // The 101st friend is a real player, so the refusal comes from the full list and not from an
    // unknown id.
    ExpectError(server.Client().Call("/Client/AddFriend",
                                     {{"FriendPlayFabId", server.Login("one more").playFabId}}, ann.ticket),
                400, "InvalidParams");
}
