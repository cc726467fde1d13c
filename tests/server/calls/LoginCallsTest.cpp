/*
 * Logs players in over HTTP and checks what each login call answers. The first test sends the same
 * login twice, first allowed to create the account and then not, with the clock moved in between.
 * The second sends a table of bad logins and then one at the edge of the allowed length. Each test
 * builds its own TestServer and talks to it through the client it hands out.
 */
#include "tests/server/calls/CallTestHelpers.h"
#include "tests/server/support/TestServer.h"

#include <gtest/gtest.h>

using namespace ServerTestSupport;
using nlohmann::json;

// The order of the two logins matters: the second sends CreateAccount false, so it can succeed
// only by finding the account the first one made.
TEST(LoginCallsTest, EachLoginCreatesAPlayerOnceAndTellsTheLastLogin) {
    TestServer server;
    const auto client = server.Client();
    const struct {
        const char* operation;
        json body;
    } logins[] = {
        {"/Client/LoginWithCustomID", {{"CustomId", "same"}}},
        {"/Client/LoginWithAndroidDeviceID",
         {{"AndroidDeviceId", "same"}, {"AndroidDevice", "Pixel"}, {"OS", "14"}}},
        {"/Client/LoginWithIOSDeviceID", {{"DeviceId", "same"}, {"DeviceModel", "iPhone"}, {"OS", "17"}}},
    };
    // A set drops repeats, so its size shows at the end whether two kinds of id led to the same
    // player.
    std::set<std::string> players;
    for (const auto& login : logins) {
        json body = login.body;
        body["TitleId"] = TestServer::TITLE_ID;
        body["CreateAccount"] = true;
        const auto first = client.Call(login.operation, body).Json()["data"];
        EXPECT_TRUE(first["NewlyCreated"].get<bool>()) << login.operation;
        EXPECT_FALSE(first.contains("LastLoginTime")) << login.operation;
        EXPECT_EQ(first["PlayFabId"].get<std::string>().size(), 16u);
        EXPECT_FALSE(first["SessionTicket"].get<std::string>().empty());

        server.Clock().Advance(1000);
        body["CreateAccount"] = false;
        const auto again = client.Call(login.operation, body).Json()["data"];
        EXPECT_FALSE(again["NewlyCreated"].get<bool>()) << login.operation;
        EXPECT_EQ(again["PlayFabId"], first["PlayFabId"]) << login.operation;
        EXPECT_TRUE(again.contains("LastLoginTime")) << login.operation;
        players.insert(first["PlayFabId"].get<std::string>());
    }
    EXPECT_EQ(players.size(), 3u) << "the same text under three kinds of id is three players";
}

TEST(LoginCallsTest, RefusesLoginsThatAreWrongOrUnknown) {
    TestServer server;
    const auto client = server.Client();
    // Both unknown-id rows use the id "new". The earlier one must leave no account behind, or the
    // later one would find it and log in.
    const struct {
        const char* what;
        json body;
        const char* error;
    } cases[] = {
        {"another title",
         {{"TitleId", "OTHER"}, {"CustomId", "a"}, {"CreateAccount", true}},
         "InvalidTitleId"},
        {"no title", {{"CustomId", "a"}, {"CreateAccount", true}}, "InvalidParams"},
        {"no id", {{"TitleId", TestServer::TITLE_ID}, {"CreateAccount", true}}, "InvalidParams"},
        {"empty id",
         {{"TitleId", TestServer::TITLE_ID}, {"CustomId", ""}, {"CreateAccount", true}},
         "InvalidParams"},
        {"id of 101 characters",
         {{"TitleId", TestServer::TITLE_ID}, {"CustomId", std::string(101, 'x')}, {"CreateAccount", true}},
         "InvalidParams"},
        {"id of the wrong type",
         {{"TitleId", TestServer::TITLE_ID}, {"CustomId", 5}, {"CreateAccount", true}},
         "InvalidParams"},
        {"unknown id, no account made",
         {{"TitleId", TestServer::TITLE_ID}, {"CustomId", "new"}, {"CreateAccount", false}},
         "AccountNotFound"},
        {"unknown id, CreateAccount absent",
         {{"TitleId", TestServer::TITLE_ID}, {"CustomId", "new"}},
         "AccountNotFound"},
    };
    for (const auto& c : cases) {
        ExpectError(client.Call("/Client/LoginWithCustomID", c.body), 400, c.error, c.what);
    }
    // Together with the row of 101 characters this pins the limit from both sides: 100 passes, 101
    // is refused.
    const auto longest = client.Call(
        "/Client/LoginWithCustomID",
        {{"TitleId", TestServer::TITLE_ID}, {"CustomId", std::string(100, 'x')}, {"CreateAccount", true}});
    EXPECT_EQ(longest.status, 200) << "100 characters is still an id";
}
