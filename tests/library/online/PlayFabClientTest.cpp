/*
 * Drives PlayFabClient against a scripted transport that records requests and lets a test answer
 * them when and in whatever order it likes. A call goes out at once, but its callback runs only
 * when the dispatcher's RunPending is called, so tests answer first, then run the dispatcher, then
 * check. Apart from logins, a call needs the ticket of an earlier login, which the fixture's Login
 * provides. The last test swaps in OffTransport, which never reaches a service.
 */
#include "library/online/PlayFabClient.h"

#include "library/online/OffTransport.h"

#include "engine/app/MainThreadDispatcher.h"
#include "tests/common/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using nlohmann::json;
using TestSupport::ScriptedTransport;

// Returns the first header with exactly this name, or none, so a test can tell a missing header
// from an empty one.
std::optional<std::string> Header(const TransportRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Holds one client with its recorded transport. The client is not logged in after SetUp; tests
// that need a ticket call Login first.
class PlayFabClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<PlayFabClient>(std::make_unique<ScriptedTransport>(log), dispatcher,
                                                 "TITLE1", "1.4");
    }

    // Leaves one finished request in the log. In a test that starts with Login, that request has
    // index 0 and the test's own calls begin at 1.
    void Login() {
        LoginWithCustomIDRequest request;
        request.CustomId = "device-1";
        client->LoginWithCustomID(
            request, [](const LoginResult&) {}, [](const PlayFabError&) {});
        // Answers the newest request, which is the login just sent.
        log->AnswerOk(
            log->Count() - 1,
            {{"SessionTicket", "TICKET-9"}, {"PlayFabId", "ABCDEF0123456789"}, {"NewlyCreated", true}});
        // Finishes the login before the test goes on, so its callback does not mix with later
        // ones.
        dispatcher.RunPending();
    }

    // Shared with the transport, which the client owns. The test can therefore read requests, and
    // even answer them, after the client is destroyed.
    std::shared_ptr<ScriptedTransport::Log> log = std::make_shared<ScriptedTransport::Log>();
    // Members are destroyed in reverse order, so the dispatcher declared here outlives the client
    // built on it.
    Engine::MainThreadDispatcher dispatcher;
    std::unique_ptr<PlayFabClient> client;
};

TEST_F(PlayFabClientTest, ALoginSendsTheTitleAndKeepsTheTicketForLaterCalls) {
    std::optional<LoginResult> result;
    LoginWithCustomIDRequest request;
    request.CustomId = "device-1";
    request.CreateAccount = true;
    client->LoginWithCustomID(
        request, [&](const LoginResult& r) { result = r; },
        [](const PlayFabError&) { FAIL() << "no error expected"; });

    ASSERT_EQ(log->Count(), 1u);
    TransportRequest sent = log->Request(0);
    EXPECT_EQ(sent.path, "/Client/LoginWithCustomID");
    EXPECT_EQ(Header(sent, "Content-Type"), "application/json");
    EXPECT_EQ(Header(sent, "X-PlayFabSDK"), "ZintraCpp-1.4");
    // No ticket exists yet, so the header is left out and not sent empty.
    EXPECT_EQ(Header(sent, "X-Authorization"), std::nullopt);
    // The request never set TitleId; the client adds the title it was constructed with.
    EXPECT_EQ(log->Body(0), json({{"CustomId", "device-1"}, {"CreateAccount", true}, {"TitleId", "TITLE1"}}));

    log->AnswerOk(0, {{"SessionTicket", "TICKET-9"},
                      {"PlayFabId", "ABCDEF0123456789"},
                      {"NewlyCreated", false},
                      {"LastLoginTime", "2026-12-25T10:04:05.123Z"}});
    EXPECT_FALSE(result) << "answers wait for the main thread";
    dispatcher.RunPending();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->PlayFabId, "ABCDEF0123456789");
    EXPECT_FALSE(result->NewlyCreated);
    EXPECT_EQ(result->LastLoginTime, "2026-12-25T10:04:05.123Z");
    EXPECT_TRUE(client->IsClientLoggedIn());

    client->GetTitleData(
        {}, [](const GetTitleDataResult&) {}, [](const PlayFabError&) {});
    // The ticket from the login answer is attached without the caller passing it.
    EXPECT_EQ(Header(log->Request(1), "X-Authorization"), "TICKET-9");
    // Without keys the body is an empty object, with no null or empty Keys in it.
    EXPECT_EQ(log->Body(1), json::object());
}

TEST_F(PlayFabClientTest, ACallBeforeAnyLoginFailsWithoutBeingSent) {
    std::optional<PlayFabError> error;
    // The failure takes the same road as an answer: nothing is sent, and the error callback still
    // waits for the dispatcher.
    client->GetTitleData(
        {}, [](const GetTitleDataResult&) { FAIL(); }, [&](const PlayFabError& e) { error = e; });
    EXPECT_EQ(log->Count(), 0u);
    EXPECT_FALSE(error);
    dispatcher.RunPending();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, PlayFabErrorCode::NotAuthenticated);
}

TEST_F(PlayFabClientTest, EachCallSendsItsOperationAndFields) {
    Login();
    PlayerProfileViewConstraints names;
    names.ShowDisplayName = true;
    // Once constraints are given, all five flags are written, the false ones included.
    json namesJson = {{"ShowDisplayName", true},
                      {"ShowLocations", false},
                      {"ShowCreated", false},
                      {"ShowLastLogin", false},
                      {"ShowStatistics", false}};
    auto ignoreError = [](const PlayFabError&) {};
    struct Case {
        std::string operation;
        json body;
    };
    std::vector<Case> expected;
    // Records what the call just before it should have sent. Calls and expectations must stay in
    // the same order, because they are matched by index at the end.
    auto expect = [&](std::string operation, json body) {
        expected.push_back({std::move(operation), std::move(body)});
    };

    client->GetTitleData(
        {std::vector<std::string>{"VI"}}, [](const auto&) {}, ignoreError);
    expect("GetTitleData", {{"Keys", {"VI"}}});
    // The function parameter is free-form JSON and must arrive nested exactly as given. The false
    // flag is sent as well.
    client->ExecuteCloudScript(
        {"updateStats", {{"inputValue", {{"id", 1}}}}, false}, [](const auto&) {}, ignoreError);
    expect("ExecuteCloudScript", {{"FunctionName", "updateStats"},
                                  {"FunctionParameter", {{"inputValue", {{"id", 1}}}}},
                                  {"GeneratePlayStreamEvent", false}});
    client->GetPlayerStatistics(
        {}, [](const auto&) {}, ignoreError);
    expect("GetPlayerStatistics", json::object());
    client->GetLeaderboard(
        {"25PI", 0, 15, names}, [](const auto&) {}, ignoreError);
    expect("GetLeaderboard", {{"StatisticName", "25PI"},
                              {"StartPosition", 0},
                              {"MaxResultsCount", 15},
                              {"ProfileConstraints", namesJson}});
    // Unset fields are left out of the body and not sent as null: here only the name and the count
    // of 3 remain. The two friend calls below check the same with other fields unset.
    client->GetLeaderboardAroundPlayer(
        {"PI", std::nullopt, 3, std::nullopt}, [](const auto&) {}, ignoreError);
    expect("GetLeaderboardAroundPlayer", {{"StatisticName", "PI"}, {"MaxResultsCount", 3}});
    client->GetFriendLeaderboard(
        {"1KPI", 5, std::nullopt, std::nullopt}, [](const auto&) {}, ignoreError);
    expect("GetFriendLeaderboard", {{"StatisticName", "1KPI"}, {"StartPosition", 5}});
    client->GetFriendLeaderboardAroundPlayer(
        {"PI", std::string("AB12"), 3, std::nullopt}, [](const auto&) {}, ignoreError);
    expect("GetFriendLeaderboardAroundPlayer",
           {{"StatisticName", "PI"}, {"PlayFabId", "AB12"}, {"MaxResultsCount", 3}});
    client->GetFriendsList(
        {names}, [](const auto&) {}, ignoreError);
    expect("GetFriendsList", {{"ProfileConstraints", namesJson}});
    AddFriendRequest add;
    add.FriendPlayFabId = "CD34";
    client->AddFriend(
        add, [](const auto&) {}, ignoreError);
    expect("AddFriend", {{"FriendPlayFabId", "CD34"}});
    client->RemoveFriend(
        {"CD34"}, [](const auto&) {}, ignoreError);
    expect("RemoveFriend", {{"FriendPlayFabId", "CD34"}});
    client->GetPlayerProfile(
        {std::string("AB12"), names}, [](const auto&) {}, ignoreError);
    expect("GetPlayerProfile", {{"PlayFabId", "AB12"}, {"ProfileConstraints", namesJson}});
    client->UpdateUserTitleDisplayName(
        {"Quibby"}, [](const auto&) {}, ignoreError);
    expect("UpdateUserTitleDisplayName", {{"DisplayName", "Quibby"}});

    // The extra one is the login at index 0, which is also why the loop compares request i + 1
    // with expectation i.
    ASSERT_EQ(log->Count(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log->Request(i + 1).path, "/Client/" + expected[i].operation);
        EXPECT_EQ(log->Body(i + 1), expected[i].body) << expected[i].operation;
    }
}

// Runs without Login, since a login call needs no ticket. The second one is sent while the first
// is still unanswered.
TEST_F(PlayFabClientTest, TheMobileLoginsSendTheirOwnIdFields) {
    LoginWithAndroidDeviceIDRequest android;
    android.AndroidDeviceId = "droid";
    client->LoginWithAndroidDeviceID(
        android, [](const auto&) {}, [](const auto&) {});
    LoginWithIOSDeviceIDRequest ios;
    ios.DeviceId = "phone";
    ios.CreateAccount = true;
    client->LoginWithIOSDeviceID(
        ios, [](const auto&) {}, [](const auto&) {});
    EXPECT_EQ(log->Request(0).path, "/Client/LoginWithAndroidDeviceID");
    // CreateAccount is sent as false even though the request never set it.
    EXPECT_EQ(log->Body(0),
              json({{"AndroidDeviceId", "droid"}, {"CreateAccount", false}, {"TitleId", "TITLE1"}}));
    EXPECT_EQ(log->Request(1).path, "/Client/LoginWithIOSDeviceID");
    EXPECT_EQ(log->Body(1), json({{"DeviceId", "phone"}, {"CreateAccount", true}, {"TitleId", "TITLE1"}}));
}

TEST_F(PlayFabClientTest, AnswersAreDeliveredInTheOrderTheyArriveOnTheMainThread) {
    Login();
    std::vector<std::string> delivered;
    std::vector<std::thread::id> threads;
    for (const char* key : {"A", "B", "C"}) {
        // The key is captured by copy, because the loop variable is gone by the time RunPending
        // calls back. The two lists outlive the callbacks and are captured by reference.
        client->GetTitleData(
            {std::vector<std::string>{key}},
            [&, key](const GetTitleDataResult&) {
                delivered.push_back(key);
                threads.push_back(std::this_thread::get_id());
            },
            [](const PlayFabError&) {});
    }
    // The login has been delivered and no longer counts; the three unanswered calls do.
    EXPECT_EQ(client->RequestsInFlight(), 3u);
    // C, then A, then B, each from a thread of its own as a network would.
    for (size_t index : {3u, 1u, 2u}) {
        // Joining at once fixes the order of arrival and keeps the captured index valid while the
        // thread runs. Index 0 is the login, so A, B and C are 1, 2 and 3.
        std::thread([&] { log->AnswerOk(index, {{"Data", json::object()}}); }).join();
    }
    dispatcher.RunPending();
    EXPECT_EQ(delivered, (std::vector<std::string>{"C", "A", "B"}));
    for (auto id : threads) {
        // RunPending was called on the test's thread, so the callbacks must have run there and not
        // on the threads that answered.
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_EQ(client->RequestsInFlight(), 0u);
}

TEST_F(PlayFabClientTest, AResultOfTheWrongShapeArrivesAsServiceUnavailable) {
    Login();
    // Both replies are successful as far as the transport knows; the error arises from reading the
    // result. One has a number where text belongs, the other has text where Data should be an
    // object.
    const std::vector<json> wrongResults = {
        {{"Data", {{"VI", 5}}}},
        {{"Data", "VI"}},
    };
    for (const json& data : wrongResults) {
        int results = 0;
        std::optional<PlayFabError> error;
        client->GetTitleData(
            {}, [&](const GetTitleDataResult&) { ++results; }, [&](const PlayFabError& e) { error = e; });
        log->AnswerOk(log->Count() - 1, data);
        dispatcher.RunPending();
        EXPECT_EQ(results, 0) << data;
        ASSERT_TRUE(error) << data;
        EXPECT_EQ(error->Error, PlayFabErrorCode::ServiceUnavailable) << data;
    }
}

TEST_F(PlayFabClientTest, ExactlyOneCallbackRunsForEachKindOfAnswer) {
    Login();
    // Covers a good result, an error reported by the backend, a 200 reply whose body is not JSON,
    // and a failed transfer with status 0 and only an error text.
    const std::vector<std::pair<std::string, TransportReply>> answers = {
        {"result", ScriptedTransport::Ok({{"Data", {{"CS", "{}"}}}})},
        {"backend error", ScriptedTransport::Error(400, "InvalidParams", 1000, "bad")},
        {"garbage", {200, "\x01\x02garbage", std::nullopt}},
        {"timeout", {0, "", std::string("Timeout was reached")}},
    };
    for (const auto& [what, answer] : answers) {
        int calls = 0;
        // Both callbacks raise the same counter, so calling both would show as 2 and calling
        // neither as 0.
        client->GetTitleData(
            {}, [&](const GetTitleDataResult&) { ++calls; }, [&](const PlayFabError&) { ++calls; });
        log->Answer(log->Count() - 1, answer);
        dispatcher.RunPending();
        // The second run would catch a callback that was queued twice or that queued itself again.
        dispatcher.RunPending();
        EXPECT_EQ(calls, 1) << what;
    }
}

TEST_F(PlayFabClientTest, AnAnswerAfterTheClientIsGoneIsDropped) {
    Login();
    bool called = false;
    client->GetTitleData(
        {}, [&](const GetTitleDataResult&) { called = true; }, [&](const PlayFabError&) { called = true; });
    // Destroys the client while request 1 is open. The answer can still be given, since the test
    // shares the log, but neither callback may run, as its owner may be gone too.
    client.reset();
    log->AnswerOk(1, {{"Data", json::object()}});
    dispatcher.RunPending();
    EXPECT_FALSE(called);
}

} // namespace

namespace {

TEST(OffTransportTest, EveryCallFailsAtOnceAsServiceUnavailableBetweenFrames) {
    // Declared before the client so that it is destroyed after it.
    Engine::MainThreadDispatcher dispatcher;
    PlayFabClient client(std::make_unique<OffTransport>(), dispatcher, "TITLE1", "1.4");
    std::optional<PlayFabError> error;
    client.LoginWithCustomID(
        {"device-1", true}, [](const LoginResult&) { FAIL(); }, [&](const PlayFabError& e) { error = e; });
    // The transport fails straight away, yet the caller sees the error only at the next
    // RunPending. Code that starts a call can rely on its callbacks not running before the call
    // returns.
    EXPECT_FALSE(error) << "not inside the call";
    dispatcher.RunPending();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, PlayFabErrorCode::ServiceUnavailable);
    // A call that failed must be counted out again, just like an answered one.
    EXPECT_EQ(client.RequestsInFlight(), 0u);
}

} // namespace
