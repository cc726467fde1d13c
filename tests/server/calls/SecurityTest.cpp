/*
 * Checks who may call what and how the server holds up against bad input. The tests forge or
 * misuse tickets and keys, name other players in request bodies, send text that looks like
 * commands, and post malformed or half-finished requests. Some sign tickets themselves with
 * SessionTickets and the server's own title and key, to reach cases a login would not produce.
 * After a refusal they often read the data back, because an error alone does not prove that
 * nothing was written. Time comes from the test server's clock, which tests move by hand instead
 * of waiting.
 */
#include "server/core/SessionTickets.h"
#include "tests/server/calls/CallTestHelpers.h"
#include "tests/server/support/TestServer.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

using namespace ServerTestSupport;
using nlohmann::json;

namespace {

// One day in milliseconds, 86,400,000, the unit that the server clock and SessionTickets work in.
constexpr std::int64_t DAY = 24LL * 60 * 60 * 1000;

} // namespace

TEST(SecurityTest, ClientCallsNeedAValidTicketOfThisTitle) {
    TestServer server;
    const auto ann = server.Login("ann");
    const auto now = server.Clock().NowMilliseconds();
    std::string forged = ann.ticket;
    // Changes only the last character. The check for 'A' makes sure that it really changes: a
    // ticket that already ends in 'A' gets 'B'.
    forged.back() = forged.back() == 'A' ? 'B' : 'A';
    // The two tickets signed here use ann's real id, the current time and a full day of life. Each
    // differs from a good ticket only in its title or its key, so nothing else can explain the
    // refusal. A missing ticket gets its own error, apart from one that is present but wrong.
    const struct {
        const char* what;
        std::string ticket;
        int status;
        const char* error;
    } cases[] = {
        {"no ticket", "", 401, "NotAuthenticated"},
        {"a forged ticket", forged, 401, "InvalidSessionTicket"},
        {"someone else's id on ann's signature", "0000000000000000" + ann.ticket.substr(16), 401,
         "InvalidSessionTicket"},
        {"a ticket of another title",
         Zintra::Server::SessionTickets("OTHER", TestServer::SECRET_KEY, DAY).Issue(ann.playFabId, now), 401,
         "InvalidSessionTicket"},
        {"a ticket signed with another key",
         Zintra::Server::SessionTickets(TestServer::TITLE_ID, "guess", DAY).Issue(ann.playFabId, now), 401,
         "InvalidSessionTicket"},
        {"garbage", "not-a-ticket", 401, "InvalidSessionTicket"},
    };
    for (const auto& c : cases) {
        ExpectError(server.Client().Call("/Client/GetTitleData", json::object(), c.ticket), c.status, c.error,
                    c.what);
    }
    // The unchanged ticket still works, which shows that the refusals above come from what was
    // altered.
    EXPECT_EQ(server.Client().Call("/Client/GetTitleData", json::object(), ann.ticket).status, 200);
}

TEST(SecurityTest, AValidTicketOfAPlayerWhoDoesNotExistWritesNothing) {
    TestServer server;
    const auto ann = server.Login("ann");
    // The title, key and time are right, so the signature holds. Only the id belongs to nobody,
    // and each writing call has to notice that for itself.
    const std::string ghost =
        Zintra::Server::SessionTickets(TestServer::TITLE_ID, TestServer::SECRET_KEY, DAY)
            .Issue("0000000000000000", server.Clock().NowMilliseconds());
    const auto client = server.Client();
    const CallCase cases[] = {
        {"/Client/ExecuteCloudScript",
         {{"FunctionName", "updateStats"},
          {"FunctionParameter", {{"inputValue", {{"id", 1}, {"stats", {{{"Name", "PI"}, {"Value", 5}}}}}}}}},
         "AccountNotFound"},
        {"/Client/UpdateUserTitleDisplayName", {{"DisplayName", "Ghost"}}, "AccountNotFound"},
        {"/Client/AddFriend", {{"FriendPlayFabId", ann.playFabId}}, "AccountNotFound"},
    };
    for (const auto& c : cases) {
        // The status is 400 and not 401: the ticket passes, and the call then fails because the
        // account is missing.
        ExpectError(client.Call(c.operation, c.body, ghost), 400, c.error, c.operation);
    }
    // An empty leaderboard shows that the script stored no PI value for the missing player.
    EXPECT_TRUE(
        server
            .Ok("/Client/GetLeaderboard", {{"StatisticName", "PI"}, {"StartPosition", 0}}, ann)["Leaderboard"]
            .empty());
    // Asks the storage directly, so a name written without an account would be found as well.
    EXPECT_FALSE(server.Core().GetStorage().FindPlayerByDisplayName("Ghost"));
}

TEST(SecurityTest, TicketsExpireAfterADay) {
    TestServer server;
    const auto ann = server.Login("ann");
    // The lifetime excludes its end: one millisecond before a full day the ticket still works, and
    // at exactly one day it is refused.
    server.Clock().Advance(DAY - 1);
    EXPECT_EQ(server.Client().Call("/Client/GetTitleData", json::object(), ann.ticket).status, 200);
    server.Clock().Advance(1);
    ExpectError(server.Client().Call("/Client/GetTitleData", json::object(), ann.ticket), 401,
                "InvalidSessionTicket");
}

TEST(SecurityTest, ServerAndAdminCallsNeedTheSecretKeyNeverATicket) {
    TestServer server;
    const auto ann = server.Login("ann");
    const auto client = server.Client();
    // This body fits only the statistics call, yet it goes to all five operations. Each must
    // answer NotAuthorized, so the key has to be checked before the body, or some would complain
    // about the parameters instead.
    const json write = {{"PlayFabId", ann.playFabId},
                        {"Statistics", {{{"StatisticName", "PI"}, {"Value", 1000}}}}};
    const struct {
        const char* what;
        std::string ticket;
        std::string key;
    } cases[] = {
        {"a player's ticket", ann.ticket, ""},
        {"a wrong key", "", "test-secret-kez"},
        {"a wrong key with a ticket", ann.ticket, "x"},
        {"nothing", "", ""},
    };
    // Four ways of lacking the key times five operations makes twenty calls. A valid player ticket
    // must not help, either alone or next to a wrong key.
    for (const auto& c : cases) {
        for (const char* operation :
             {"/Server/UpdatePlayerStatistics", "/Admin/SetTitleData", "/Admin/GetTitleData",
              "/Admin/CreatePlayerStatisticDefinition", "/Admin/ListPlayers"}) {
            ExpectError(client.Call(operation, write, c.ticket, c.key), 403, "NotAuthorized",
                        std::string(c.what) + " on " + operation);
        }
    }
    // The refused body carried a PI of 1000 for ann, so an empty list shows that none of the calls
    // wrote it.
    EXPECT_TRUE(server.Ok("/Client/GetPlayerStatistics", json::object(), ann)["Statistics"].empty());
}

TEST(SecurityTest, APlayerChangesOnlyTheirOwnData) {
    TestServer server;
    const auto ann = server.Login("ann");
    const auto bob = server.Login("bob");
    // Every field that could name another player is ignored or refused.
    const auto script = server.Ok(
        "/Client/ExecuteCloudScript",
        {{"FunctionName", "updateStats"},
         {"PlayFabId", bob.playFabId},
         {"FunctionParameter",
          {{"PlayFabId", bob.playFabId},
           {"inputValue",
            {{"id", 1}, {"PlayFabId", bob.playFabId}, {"stats", {{{"Name", "PI"}, {"Value", 5}}}}}}}}},
        ann);
    // The extra PlayFabId fields do not make the script fail. They are ignored, and the value goes
    // to the owner of the ticket.
    EXPECT_FALSE(script.contains("Error"));
    server.Ok("/Client/UpdateUserTitleDisplayName",
              {{"PlayFabId", bob.playFabId}, {"DisplayName", "Not Bob"}}, ann);
    const auto cy = server.Login("cy");
    server.Ok("/Client/AddFriend", {{"PlayFabId", bob.playFabId}, {"FriendPlayFabId", cy.playFabId}}, ann);
    server.Ok("/Client/RemoveFriend", {{"PlayFabId", bob.playFabId}, {"FriendPlayFabId", cy.playFabId}}, ann);
    EXPECT_TRUE(
        server.Ok("/Client/GetPlayerStatistics", {{"PlayFabId", bob.playFabId}}, bob)["Statistics"].empty());
    // Ann's single statistic proves that the script did write. Without this check, bob's empty
    // list could also mean that nothing was stored for anyone.
    EXPECT_EQ(server.Ok("/Client/GetPlayerStatistics", json::object(), ann)["Statistics"].size(), 1u);
    // Bob never chose a name, so a DisplayName here could only have come from ann's call.
    EXPECT_FALSE(server
                     .Ok("/Client/GetPlayerProfile", {{"ProfileConstraints", {{"ShowDisplayName", true}}}},
                         bob)["PlayerProfile"]
                     .contains("DisplayName"));
    EXPECT_TRUE(server.Ok("/Client/GetFriendsList", json::object(), bob)["Friends"].empty());
}

TEST(SecurityTest, TextThatLooksLikeCommandsIsStoredVerbatim) {
    TestServer server;
    // The same kind of text also serves as a login id, so both ids and names are covered.
    const auto ann = server.Login("'; DROP TABLE players;--");
    // The names are 11 to 24 characters long with no blanks around them. That keeps them within
    // the length rule and untouched by trimming, so each must come back exactly as sent.
    const std::string names[] = {"'; DROP TABLE players;--", "*1 $8 FLUSHALL KEYS *", "\") OR 1=1; --",
                                 "$(rm -rf /)"};
    for (const auto& name : names) {
        EXPECT_EQ(
            server.Ok("/Client/UpdateUserTitleDisplayName", {{"DisplayName", name}}, ann)["DisplayName"],
            name);
        const auto profile =
            server.Ok("/Client/GetPlayerProfile", {{"ProfileConstraints", {{"ShowDisplayName", true}}}}, ann);
        EXPECT_EQ(profile["PlayerProfile"]["DisplayName"], name);
    }
    // CreateAccount is left out, so this login works only if the id was stored exactly as it was
    // given.
    const auto again =
        server.Client().Call("/Client/LoginWithCustomID",
                             {{"TitleId", TestServer::TITLE_ID}, {"CustomId", "'; DROP TABLE players;--"}});
    EXPECT_EQ(again.Json()["data"]["PlayFabId"], ann.playFabId);
}

TEST(SecurityTest, MalformedRequestsGetTheirOwnErrors) {
    TestServer server;
    const auto ann = server.Login("ann");
    // Holds a valid ticket, so the errors below are about the request itself and not about who
    // sends it.
    const std::map<std::string, std::string> json_headers = {{"Content-Type", "application/json"},
                                                             {"X-Authorization", ann.ticket}};
    // The rows go through Post because they need raw text and their own headers. The large body
    // has 10 characters before the x's and 3 after them, 1048576 + 13 = 1048589 bytes, so it is
    // just over 1 MiB and gets 413. GetLeaderboard exists under /Client, but asking for it under
    // /Admin is answered like an unknown call.
    const struct {
        const char* what;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
        int status;
        const char* error;
    } cases[] = {
        {"not JSON", "/Client/GetTitleData", "{Keys:", json_headers, 400, "InvalidJSONContent"},
        {"a JSON list", "/Client/GetTitleData", "[]", json_headers, 400, "InvalidJSONContent"},
        {"an empty body", "/Client/GetTitleData", "", json_headers, 400, "InvalidJSONContent"},
        {"text, not JSON",
         "/Client/GetTitleData",
         "{}",
         {{"Content-Type", "text/plain"}, {"X-Authorization", ann.ticket}},
         400,
         "InvalidContentType"},
        {"no content type",
         "/Client/GetTitleData",
         "{}",
         {{"X-Authorization", ann.ticket}},
         400,
         "InvalidContentType"},
        {"an unknown call", "/Client/DeleteEverything", "{}", json_headers, 404, "InvalidAPIEndpoint"},
        {"a call in the wrong place", "/Admin/GetLeaderboard", "{}", json_headers, 404, "InvalidAPIEndpoint"},
        {"a 1 MiB body", "/Client/GetTitleData", "{\"Keys\":[\"" + std::string(1 << 20, 'x') + "\"]}",
         json_headers, 413, "InvalidParams"},
    };
    for (const auto& c : cases) {
        ExpectError(server.Client().Post(c.path, c.body, c.headers), c.status, c.error, c.what);
    }
    // A charset after the media type must not make the content type count as wrong.
    EXPECT_EQ(
        server.Client()
            .Post("/Client/GetTitleData", "{}",
                  {{"Content-Type", "application/json; charset=utf-8"}, {"X-Authorization", ann.ticket}})
            .status,
        200);
}

TEST(SecurityTest, ErrorsCanBeReportedAsSuccessWithTheRealCodeInside) {
    TestServer server;
    // No ticket is sent, so the call fails. The header changes only the HTTP status to 200; code
    // and error in the body still tell the truth.
    const auto answer =
        server.Client().Post("/Client/GetTitleData", "{}",
                             {{"Content-Type", "application/json"}, {"X-ReportErrorAsSuccess", "true"}});
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.Json()["code"], 401);
    EXPECT_EQ(answer.Json()["error"], "NotAuthenticated");
}

TEST(SecurityTest, TooManyCallsAreThrottledUntilTheWindowEnds) {
    Zintra::Server::ServerSettings settings;
    // Small limits let a few calls reach them. Ann and bob use up both logins, so cy's is the one
    // refused.
    settings.playerCallsPerWindow = 3;
    settings.loginsPerWindow = 2;
    TestServer server(settings);
    const auto ann = server.Login("ann");
    const auto bob = server.Login("bob");
    ExpectError(server.Client().Call(
                    "/Client/LoginWithCustomID",
                    {{"TitleId", TestServer::TITLE_ID}, {"CustomId", "cy"}, {"CreateAccount", true}}),
                429, "APIClientRequestRateLimitExceeded", "the third login from one address in a minute");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(server.Client().Call("/Client/GetTitleData", json::object(), ann.ticket).status, 200);
    }
    server.Clock().Advance(60'000);
    const auto throttled = server.Client().Call("/Client/GetTitleData", json::object(), ann.ticket);
    ExpectError(throttled, 429, "APIClientRequestRateLimitExceeded");
    // The wait is given twice and must agree: as text in the header and as a number in the body.
    EXPECT_EQ(throttled.headers.at("Retry-After"), "60");
    EXPECT_EQ(throttled.Json()["retryAfterSeconds"], 60);
    // Calls are counted per player, so bob gets through while ann is held back.
    EXPECT_EQ(server.Client().Call("/Client/GetTitleData", json::object(), bob.ticket).status, 200)
        << "players apart";
    server.Clock().Advance(60'000);
    EXPECT_EQ(server.Client().Call("/Client/GetTitleData", json::object(), ann.ticket).status, 200);
}

TEST(SecurityTest, StalledConnectionsDoNotHoldUpOtherCallers) {
    TestServer server;
    boost::asio::io_context context;
    // Keeps the sockets open until the test ends, since destroying one would close its connection.
    // It is declared after the context so that the sockets are destroyed before the context they
    // use.
    std::vector<boost::asio::ip::tcp::socket> stalled;
    const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), server.Port());
    // The headers are complete and promise 100 bytes of body, but only 4 follow, so the server is
    // left waiting for the rest.
    const std::string half = "POST /Client/GetTitleData HTTP/1.1\r\nHost: x\r\nContent-Type: "
                             "application/json\r\nContent-Length: 100\r\n\r\n{\"Ke";
    for (int i = 0; i < 200; ++i) {
        stalled.emplace_back(context);
        stalled.back().connect(endpoint);
        // Half of the 200 connections stall in the body. The other half send only the first 20
        // characters and stop inside the request line, before any header.
        boost::asio::write(stalled.back(), boost::asio::buffer(i % 2 == 0 ? half : half.substr(0, 20)));
    }
    // Real players log in and call while all 200 connections are still open. A server that waited
    // on any one of them would not answer.
    for (int i = 0; i < 20; ++i) {
        const auto player = server.Login("p" + std::to_string(i));
        EXPECT_EQ(server.Client().Call("/Client/GetTitleData", json::object(), player.ticket).status, 200);
    }
}
