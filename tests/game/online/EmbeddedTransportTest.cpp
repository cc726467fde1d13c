/*
 * Uses EmbeddedTransport directly through Send and also beneath the manager of a ManagerScene.
 * Players are kept in a file in the data folder, so a second transport on the same folder finds
 * them again. Answers arrive on a thread other than the caller's, which is why the direct tests
 * wait on futures and count with an atomic.
 */
#include "game/online/EmbeddedTransport.h"

#include "tests/common/LogCapture.h"

#include "tests/common/ManagerScene.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using TestSupport::ManagerScene;
using Zintra::Cloud::EmbeddedTransport;

// The built-in backend keeps its players in the data folder, as a server would.
TEST(EmbeddedTransportTest, APlayerAndTheirNameOutliveTheRun) {
    // Declared outside the inner block so that the folder, and the backend's file in it, outlives
    // the first scene.
    TestSupport::TempDirectory data;
    Engine::ApplicationOptions options;
    options.deviceId = "desk-1";
    auto make = [&data] { return std::make_unique<EmbeddedTransport>(data.Path(), "TEST"); };
    std::string id;
    {
        // The block ends this scene and its transport before the second one opens the same file.
        ManagerScene first(make, options);
        first.manager->LoginWithDeviceId(true, true);
        ASSERT_TRUE(first.Settle());
        ASSERT_TRUE(first.manager->IsLoggedIn());
        EXPECT_TRUE(first.manager->GetLoginResult()->NewlyCreated);
        id = first.manager->GetLoginResult()->PlayFabId;
        first.manager->UpdateUserProfileTitleDisplayName("Pipwick", true);
        ASSERT_TRUE(first.Settle());
    }
    // A new cache (another data folder for the records), the same backend file.
    ManagerScene again(make, options);
    again.manager->LoginWithDeviceId(true, true);
    ASSERT_TRUE(again.Settle());
    // Not being newly created, together with the same id, shows that the login found the stored
    // player instead of making another one.
    EXPECT_FALSE(again.manager->GetLoginResult()->NewlyCreated);
    EXPECT_EQ(again.manager->GetLoginResult()->PlayFabId, id);
    EXPECT_EQ(again.manager->GetPlayFabPreferences()->DisplayName, "Pipwick") << "asked for at login";
}

TEST(EmbeddedTransportTest, StoppingDropsCallsNotYetAnswered) {
    TestSupport::TempDirectory data;
    auto transport = std::make_unique<EmbeddedTransport>(data.Path(), "ZINTRA");
    std::promise<TransportReply> first;
    transport->Send({"/Client/GetTitleData", {{"Content-Type", "application/json"}}, "{}"},
                    [&first](TransportReply reply) { first.set_value(std::move(reply)); });
    // Waiting for one full answer proves the transport is already running, so the shortfall
    // checked below comes from stopping and not from a slow start.
    TransportReply reply = first.get_future().get();
    EXPECT_EQ(reply.httpStatus, 401) << "the core's own answer: no ticket";
    std::atomic<int> answered{0};
    for (int i = 0; i < 2000; ++i) {
        transport->Send({"/Client/GetTitleData", {}, "{}"}, [&answered](TransportReply) { ++answered; });
    }
    // The callbacks refer to `answered`, which is declared after the transport and would be
    // destroyed before it, so the transport is ended explicitly while the counter still lives.
    transport.reset();
    // Queueing 2000 calls is quicker than answering them, so some are still waiting at the reset.
    // How many depends on timing, so only the shortfall is checked.
    EXPECT_LT(answered.load(), 2000);
}

// The game then plays offline instead of failing to start, and says why.
TEST(EmbeddedTransportTest, AFileThatIsNoDatabaseFailsEveryCallWithTheReason) {
    TestSupport::TempDirectory data;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // transport looks at the file.
    std::ofstream(data.Path() / EmbeddedTransport::DATABASE_FILE) << "not a database";
    EmbeddedTransport transport(data.Path(), "ZINTRA");
    // The second call shows that the failure is kept and given to later callers too, not just to
    // the first.
    for (int call = 0; call < 2; ++call) {
        std::promise<TransportReply> answered;
        transport.Send({"/Client/GetTitleData", {}, "{}"},
                       [&answered](TransportReply reply) { answered.set_value(std::move(reply)); });
        const TransportReply reply = answered.get_future().get();
        ASSERT_TRUE(reply.failure.has_value()) << "call " << call;
        EXPECT_TRUE(reply.failure->starts_with("the built-in backend cannot start: ")) << *reply.failure;
    }

    // Capture starts after the direct calls above, so the first line checked below comes from the
    // game's own login.
    TestSupport::LogCapture log;
    Engine::ApplicationOptions options;
    options.dataDirectory = data.Path();
    ManagerScene game([&data] { return std::make_unique<EmbeddedTransport>(data.Path(), "ZINTRA"); },
                      options);
    game.manager->LoginWithDeviceId(true, true);
    game.Frames(1);
    ASSERT_TRUE(game.Settle());
    EXPECT_FALSE(game.manager->IsLoggedIn());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].text.find("the built-in backend cannot start: "), std::string::npos)
        << log.Lines()[0].text;
}

} // namespace
