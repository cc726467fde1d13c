#include "game/online/EmbeddedTransport.h"

#include "game/online/BackendChoice.h"
#include "library/online/OffTransport.h"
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
    TestSupport::TempDirectory data;
    Engine::ApplicationOptions options;
    options.deviceId = "desk-1";
    auto make = [&data] { return std::make_unique<EmbeddedTransport>(data.Path(), "TEST"); };
    std::string id;
    {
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
    TransportReply reply = first.get_future().get();
    EXPECT_EQ(reply.httpStatus, 401) << "the core's own answer: no ticket";
    std::atomic<int> answered{0};
    for (int i = 0; i < 2000; ++i) {
        transport->Send({"/Client/GetTitleData", {}, "{}"}, [&answered](TransportReply) { ++answered; });
    }
    transport.reset();
    EXPECT_LT(answered.load(), 2000);
}

// The game then plays offline instead of failing to start.
TEST(EmbeddedTransportTest, AFileThatIsNoDatabaseLeavesTheGameOffline) {
    TestSupport::TempDirectory data;
    std::ofstream(data.Path() / EmbeddedTransport::DATABASE_FILE) << "not a database";
    EXPECT_ANY_THROW(EmbeddedTransport(data.Path(), "ZINTRA"));

    TestSupport::LogCapture log;
    Engine::ApplicationOptions options;
    options.dataDirectory = data.Path();
    Engine::HeadlessApplication application(options);
    auto transport =
        Zintra::Cloud::BackendChoice::Parse("embedded", "")->Options().makeTransport(application);
    EXPECT_NE(dynamic_cast<OffTransport*>(transport.get()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("PlayFabManager: the built-in backend cannot start: "))
        << log.Lines()[0].text;
}

} // namespace
