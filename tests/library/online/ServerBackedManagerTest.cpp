/*
 * Runs the manager and the HTTP transport over real loopback connections instead of fakes. The
 * manager tests log devices in against a server process and then check identity, title data and
 * display names once the scene has settled. The transport tests send raw requests, some to a
 * server that never answers, to pin down how timeouts, refused connections, shutdown and a missing
 * network module are reported. A failure to reach the server shows up in the reply's failure
 * field, while a refusal by the server is an ordinary answer with a status and a body.
 */
#include "library/online/PlayFabManager.h"
#include "library/online/http/HttpTransport.h"
#include "library/online/http/HttpTransportModule.h"

#include "tests/common/LogCapture.h"
#include "tests/common/ManagerScene.h"
#include "tests/common/ServerProcess.h"
#include "tests/common/SilentServer.h"
#include "tests/common/TempDirectory.h"
#include "tests/common/TestModules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using TestSupport::ManagerScene;
using TestSupport::ServerProcess;
using TestSupport::SilentServer;

// The manager and the HTTP transport against a real zintra-server on loopback.
class ServerBackedManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<ManagerScene> Device(const std::string& deviceId) {
        Engine::ApplicationOptions options;
        options.deviceId = deviceId;
        // The version matters to the title data test, which publishes a newer "1.6" and expects
        // the update event to fire.
        options.version = "1.5";
        std::string address = server.BaseAddress();
        return std::make_unique<ManagerScene>([address] { return std::make_unique<HttpTransport>(address); },
                                              options);
    }
    // Being a void function it can use ASSERT, but a failure returns only from here and the test
    // body goes on.
    static void LogIn(ManagerScene& world) {
        world.manager->LoginWithDeviceId(true, true);
        ASSERT_TRUE(world.Settle());
        ASSERT_TRUE(world.manager->IsLoggedIn());
    }

    ServerProcess server;
};

TEST_F(ServerBackedManagerTest, AFirstLoginCreatesThePlayerAndTheNextFindsIt) {
    auto first = Device("desk-1");
    LogIn(*first);
    ASSERT_TRUE(first->manager->GetLoginResult());
    EXPECT_TRUE(first->manager->GetLoginResult()->NewlyCreated);
    std::string id = first->manager->GetLoginResult()->PlayFabId;
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(first->manager->GetPlayFabPreferences()->CurrentPlayerPlayFabId, id);

    // A second scene with the same device id shares no folder with the first, so the matching id
    // must come from the backend and not from a local file.
    auto again = Device("desk-1");
    LogIn(*again);
    EXPECT_FALSE(again->manager->GetLoginResult()->NewlyCreated);
    EXPECT_EQ(again->manager->GetLoginResult()->PlayFabId, id);
    EXPECT_TRUE(again->manager->GetLoginResult()->LastLoginTime);

    auto other = Device("desk-2");
    LogIn(*other);
    EXPECT_NE(other->manager->GetLoginResult()->PlayFabId, id);
}

TEST_F(ServerBackedManagerTest, TheVersionRecordAndTitleDataArriveAfterTheLogin) {
    // The records are set before any device logs in, because the version record is fetched as part
    // of what follows the login.
    server.SetTitleData("VI", R"({"v":"1.6","u":"1"})");
    server.SetTitleData("CS", R"({"l":1,"h":3.5})");
    auto world = Device("desk-1");
    std::optional<TitleVersionEntity> update;
    // Added before LogIn, since the event fires while the login settles and would otherwise be
    // missed.
    world->manager->AppUpdateAvailable.Add([&](PlayFabManager*, const TitleVersionEntity& v) { update = v; });
    std::vector<std::string> keys;
    world->manager->CustomTitleDataUpdatedEvent.Add(
        [&](PlayFabManager*, const std::vector<std::string>& received) { keys = received; });
    LogIn(*world);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->v, "1.6");
    EXPECT_TRUE(update->GetRequiresUpdate());

    world->manager->LoadTitleDataFromPlayFab({"CS", "MISSING"});
    ASSERT_TRUE(world->Settle());
    // Only keys the backend has are reported: of the two requested, "MISSING" is left out and does
    // not fail the request.
    EXPECT_EQ(keys, std::vector<std::string>{"CS"});
    EXPECT_EQ(world->manager->GetCustomTitleDataFromDictionary("CS"), R"({"l":1,"h":3.5})");
}

TEST_F(ServerBackedManagerTest, ARenameIsKeptAndATakenNameIsRefused) {
    auto first = Device("desk-1");
    LogIn(*first);
    int updated = 0;
    first->manager->PlayerProfileUpdatedEvent.Add([&](PlayFabManager*, const auto&) { ++updated; });
    // The trailing space is deliberate input: the name is stored as "Quibster", without it.
    first->manager->UpdateUserProfileTitleDisplayName("Quibster ", true);
    ASSERT_TRUE(first->Settle());
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(first->manager->GetPlayFabPreferences()->DisplayName, "Quibster");

    auto second = Device("desk-2");
    LogIn(*second);
    int refused = 0;
    second->manager->PlayerProfileDisplayNameUpdateFailed.Add(
        [&](PlayFabManager*, const auto&) { ++refused; });
    // Names clash regardless of case, so "QUIBSTER" is taken once "Quibster" exists. The refusal
    // raises the failure event and leaves the local name unset.
    second->manager->UpdateUserProfileTitleDisplayName("QUIBSTER", true);
    ASSERT_TRUE(second->Settle());
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(second->manager->GetPlayFabPreferences()->DisplayName, std::nullopt);

    // A new install on the first device learns its name from the backend at login.
    auto reinstalled = Device("desk-1");
    LogIn(*reinstalled);
    ASSERT_TRUE(reinstalled->Settle());
    EXPECT_EQ(reinstalled->manager->GetPlayFabPreferences()->DisplayName, "Quibster");
}

// Turns the callback interface into a blocking call. The promise lives on this stack frame, which
// is sound only because get() waits until the callback has run. The callback must run exactly
// once: a second call would throw, and a missing one would hang the test.
TransportReply SendAndWait(BackendTransport& transport) {
    std::promise<TransportReply> answer;
    transport.Send({"/Client/GetTitleData", {{"Content-Type", "application/json"}}, "{}"},
                   [&answer](TransportReply reply) { answer.set_value(std::move(reply)); });
    return answer.get_future().get();
}

TEST(HttpTransportTest, AServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    HttpTransport transport(silent.BaseAddress(), 300);
    TransportReply reply = SendAndWait(transport);
    ASSERT_TRUE(reply.failure);
    // Leaving out the first letter lets both "Timeout" and "timeout" match.
    EXPECT_NE(reply.failure->find("imeout"), std::string::npos) << *reply.failure;
}

TEST(HttpTransportTest, NoServerAtTheAddressIsAFailureNotAnAnswer) {
    std::string address;
    {
        // The server is created just to obtain an address and is destroyed at the end of the
        // block, so nothing listens there when the request goes out.
        SilentServer closedSoon;
        address = closedSoon.BaseAddress();
    }
    auto transport = HttpTransportModule::MakeTransport(TestSupport::ModuleFolder(), address);
    ASSERT_NE(transport, nullptr);
    EXPECT_TRUE(SendAndWait(*transport).failure);
}

// The frame loop must not wait for the network when the game quits.
TEST(HttpTransportTest, StoppingWithCallsOpenDoesNotWaitForTheirAnswers) {
    SilentServer silent;
    auto transport = HttpTransportModule::MakeTransport(TestSupport::ModuleFolder(), silent.BaseAddress());
    ASSERT_NE(transport, nullptr);
    bool answered = false;
    for (int i = 0; i < 5; ++i) {
        // The callback holds a reference to a local, so the transport must be gone before the test
        // returns; the reset below makes sure of that.
        transport->Send({"/Client/GetTitleData", {}, "{}"}, [&answered](TransportReply) { answered = true; });
    }
    auto started = std::chrono::steady_clock::now();
    // Destroying the transport is the step being timed. The limit of 5 seconds is half the 10
    // second timeout, so waiting for even one open call to expire would fail the test.
    transport.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5))
        << "it waited for the 10 s timeout";
    // Calls still open at shutdown are dropped: their callbacks are not run, not even with a
    // failure.
    EXPECT_FALSE(answered);
}

TEST(HttpTransportTest, ManyCallsOverOneTransportAllComeBack) {
    ServerProcess server;
    // Through the network module, as the game reaches a server.
    auto transport = HttpTransportModule::MakeTransport(TestSupport::ModuleFolder(), server.BaseAddress());
    ASSERT_NE(transport, nullptr);
    // The vector gets its full size up front and never grows, so the references captured by the
    // callbacks stay valid.
    std::vector<std::promise<TransportReply>> answers(20);
    for (auto& answer : answers) {
        transport->Send({"/Client/GetTitleData", {{"Content-Type", "application/json"}}, "{}"},
                        [&answer](TransportReply reply) { answer.set_value(std::move(reply)); });
    }
    // Waiting starts only after all 20 requests are sent, so they can overlap. Answers may arrive
    // in any order, since each one fulfils its own promise.
    for (auto& answer : answers) {
        TransportReply reply = answer.get_future().get();
        // A 401 is still an answer from the server, so the failure field must stay empty.
        EXPECT_FALSE(reply.failure);
        // No ticket: the server's own refusal, in an envelope.
        EXPECT_EQ(reply.httpStatus, 401);
        EXPECT_NE(reply.body.find("NotAuthenticated"), std::string::npos) << reply.body;
    }
}

TEST(HttpTransportTest, WithoutTheNetworkModuleThereIsNoTransportAndTheLogSaysWhy) {
    TestSupport::LogCapture log;
    // A folder without the module file makes loading fail before the address is used, so no server
    // is needed here.
    TestSupport::TempDirectory empty;
    EXPECT_EQ(HttpTransportModule::MakeTransport(empty.Path(), "http://127.0.0.1:1"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("cannot load the network module " +
                                       (empty.Path() / HttpTransportModule::FILE_NAME).string()),
              std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("the game plays offline"), std::string::npos);
}

} // namespace
