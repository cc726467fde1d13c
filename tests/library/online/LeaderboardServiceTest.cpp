/*
 * Runs whole player sessions through the manager over HTTP: login, posting statistics, then
 * fetching the boards. Settle waits for the requests in flight, while frames move the clock past
 * the refresh delay and the pause between two refreshes, so a test alternates between the two. The
 * first fixture checks cached values, row order and boards the server does not know. The second
 * stops its server halfway to check what is raised and logged when requests fail.
 */
#include "library/online/PlayFabManager.h"
#include "library/online/http/HttpTransport.h"

#include "tests/common/LogCapture.h"
#include "tests/common/ManagerScene.h"
#include "tests/common/ServerProcess.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using TestSupport::ManagerScene;
using TestSupport::ServerProcess;

// Statistics and boards through the manager against a real zintra-server on loopback.
class LeaderboardServiceTest : public ::testing::Test {
protected:
    // Makes one logged-in player with its own manager and connection; two calls with different
    // device ids give two players on the same server.
    std::unique_ptr<ManagerScene> Player(const std::string& deviceId) {
        Engine::ApplicationOptions options;
        options.deviceId = deviceId;
        std::string address = server.BaseAddress();
        auto world = std::make_unique<ManagerScene>(
            [address] { return std::make_unique<HttpTransport>(address); }, options);
        // Set before the login, which already fetches the boards named here.
        world->manager->LeaderboardAggregationDictionary = {{"25PI", StatisticsAggregationMethod::Min},
                                                            {"PI", StatisticsAggregationMethod::Max}};
        world->manager->LoginWithDeviceId(true, false);
        // EXPECT instead of ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(world->Settle());
        EXPECT_TRUE(world->manager->IsLoggedIn());
        return world;
    }
    // Valid only after a login has been answered.
    static std::string Id(ManagerScene& world) { return world.manager->GetLoginResult()->PlayFabId; }
    static Leaderboard& Board(ManagerScene& world, const std::string& name) {
        Leaderboard* board = world.manager->GetPlayFabPreferences()->GetLeaderboard(name, false);
        EXPECT_NE(board, nullptr) << name;
        // Stands in for a missing board so that the test reports a failure instead of
        // dereferencing null. It is shared between calls, so nothing should write to it.
        static Leaderboard none;
        return board != nullptr ? *board : none;
    }

    // A new server for each test, since the fixture is built anew each time. It also outlives the
    // players, which are local to the test bodies.
    ServerProcess server;
};

TEST_F(LeaderboardServiceTest, AConfirmedPostingIsCachedAndTheBoardFetchedUntilItShowsTheNewBest) {
    auto ann = Player("ann-phone");
    int updates = 0;
    ann->manager->LeaderboardUpdatedEvent.Add(
        [&](PlayFabManager*, const PlayFabManager::NoEventArgs&) { ++updates; });
    ann->manager->UpdatePlayerStatistics({{"25PI", 12345}, {"PI", 40}}, false);
    // Both statistics travel in one batch.
    ASSERT_EQ(ann->manager->Leaderboards()->StatUpdatesInProgressList().size(), 1u);
    ASSERT_TRUE(ann->Settle());
    // The confirmed batch has queued one refresh for each of its two boards.
    EXPECT_EQ(ann->manager->Leaderboards()->DelayedLeaderboardRefreshList().Entries().size(), 2u);
    EXPECT_EQ(updates, 0) << "the boards are asked for only after the delay";
    // Past the three seconds: settling then waits for the requests the frame routine sends.
    ann->Frames(35);
    ASSERT_TRUE(ann->Settle());

    const PlayFabCachePreferences& cache = *ann->manager->GetPlayFabPreferences();
    EXPECT_EQ(cache.GetCachedStatistic("25PI"), 12345) << "kept positive";
    EXPECT_EQ(cache.GetCachedStatistic("PI"), 40);
    EXPECT_TRUE(ann->manager->Leaderboards()->StatUpdatesInProgressList().empty());
    EXPECT_TRUE(ann->manager->Leaderboards()->DelayedLeaderboardRefreshList().Entries().empty())
        << "the boards showed the new values and left the queue";
    // Two boards with four views each.
    EXPECT_GE(updates, 8);
    for (const char* name : {"25PI", "PI"}) {
        const Leaderboard& board = Board(*ann, name);
        ASSERT_EQ(board.GlobalEntries.size(), 1u) << name;
        EXPECT_TRUE(board.GlobalEntries[0].isCurrentPlayer);
        EXPECT_EQ(board.GlobalEntries[0].position, 0);
        ASSERT_EQ(board.FriendEntries.size(), 1u) << "a friend board without friends lists the player alone";
        EXPECT_EQ(board.GetCurrentPlayerFriendLeaderboardEntry()->PlayFabId, Id(*ann));
    }
    EXPECT_EQ(Board(*ann, "25PI").GlobalEntries[0].statValue, 12345);
    EXPECT_EQ(Board(*ann, "PI").GlobalEntries[0].statValue, 40);
    EXPECT_EQ(ann->manager->Leaderboards()->OpenLeaderboardUpdateRequests(), 0);
}

TEST_F(LeaderboardServiceTest, OnlyImprovementsAreSentAndEachPlayerSeesTheOtherInOrder) {
    auto ann = Player("ann-phone");
    ann->manager->UpdatePlayerStatistics({{"25PI", 20000}}, false);
    ASSERT_TRUE(ann->Settle());
    // Nothing is settled between the two counts, so a posting would show up as one more request in
    // flight.
    const size_t inFlightBefore = ann->manager->Client()->RequestsInFlight();
    ann->manager->UpdatePlayerStatistics({{"25PI", 20000}}, false);
    ann->manager->UpdatePlayerStatistics({{"25PI", 25000}}, false);
    EXPECT_EQ(ann->manager->Client()->RequestsInFlight(), inFlightBefore)
        << "an equal or slower time posts nothing";

    auto bob = Player("bob-phone");
    bob->manager->UpdatePlayerStatistics({{"25PI", 15000}}, false);
    ASSERT_TRUE(bob->Settle());
    // Moves past the second in which another refresh is refused. This player's boards were last
    // fetched before the other one posted.
    ann->scene->RunFrame(2.0f);
    ASSERT_TRUE(ann->manager->RefreshLeaderboards());
    EXPECT_FALSE(ann->manager->RefreshLeaderboards()) << "a second request within a second is refused";
    ASSERT_TRUE(ann->Settle());

    const Leaderboard& board = Board(*ann, "25PI");
    const auto rows = board.GetBlendedGlobalEntryList();
    ASSERT_EQ(rows.size(), 2u);
    // 25PI is a Min board, so 15000 ranks ahead of 20000.
    EXPECT_EQ(rows[0].PlayFabId, Id(*bob));
    EXPECT_EQ(rows[0].statValue, 15000);
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_FALSE(rows[0].isCurrentPlayer);
    EXPECT_EQ(rows[1].PlayFabId, Id(*ann));
    EXPECT_EQ(rows[1].statValue, 20000);
    EXPECT_EQ(rows[1].position, 1);
    EXPECT_TRUE(rows[1].isCurrentPlayer);
    EXPECT_EQ(board.GetBlendedFriendEntryList().size(), 1u) << "Bob is not Ann's friend";
}

TEST_F(LeaderboardServiceTest, ABoardTheServerDoesNotKnowLeavesNothingOpenAndTheOthersStillArrive) {
    auto ann = Player("ann-phone");
    // Added after the login, so the refresh below is the first to ask for it.
    ann->manager->LeaderboardAggregationDictionary["NOSUCHSTAT"] = StatisticsAggregationMethod::Max;
    ann->manager->UpdatePlayerStatistics({{"PI", 12}}, false);
    ASSERT_TRUE(ann->Settle());
    ann->scene->RunFrame(2.0f);
    ASSERT_TRUE(ann->manager->RefreshLeaderboards());
    ASSERT_TRUE(ann->Settle());
    // The views of the unknown board must be counted down as well; otherwise the round would stay
    // open.
    EXPECT_EQ(ann->manager->Leaderboards()->OpenLeaderboardUpdateRequests(), 0);
    EXPECT_EQ(Board(*ann, "PI").GlobalEntries.at(0).statValue, 12);
}

// Ann logging in with both boards, on a server the test stops.
class LeaderboardServiceFailureTest : public ::testing::Test {
protected:
    // Only starts the login. The caller has to settle before relying on it.
    std::unique_ptr<ManagerScene> LoggedInPlayer() {
        // Copied into the factory, so it stays valid after the server is gone.
        const std::string address = server->BaseAddress();
        auto ann =
            std::make_unique<ManagerScene>([address] { return std::make_unique<HttpTransport>(address); });
        ann->manager->LeaderboardAggregationDictionary = {{"25PI", StatisticsAggregationMethod::Min},
                                                          {"PI", StatisticsAggregationMethod::Max}};
        ann->manager->LoginWithDeviceId(true, false);
        return ann;
    }

    // Held by pointer so that a test can stop the server while the player lives on.
    std::unique_ptr<ServerProcess> server = std::make_unique<ServerProcess>();
};

TEST_F(LeaderboardServiceFailureTest, WhenEveryRequestFailsTheBoardsHearTheRoundIsOver) {
    auto ann = LoggedInPlayer();
    ASSERT_TRUE(ann->Settle());
    ASSERT_TRUE(ann->manager->IsLoggedIn());
    EXPECT_FALSE(ann->manager->LeaderboardRequestsAllFailed()) << "the login's boards arrived";

    int updates = 0;
    // Attached after the login has settled, so its updates are not counted.
    ann->manager->LeaderboardUpdatedEvent.Add(
        [&](PlayFabManager*, const PlayFabManager::NoEventArgs&) { ++updates; });
    server.reset();
    ann->Frames(15); // past the second between two requests of a board
    // Eight requests, all refused: more failures than the error window lets copy the boards.
    ASSERT_TRUE(ann->manager->RefreshLeaderboards());
    // A round in progress must not count as failed, even though the server is already down.
    EXPECT_FALSE(ann->manager->LeaderboardRequestsAllFailed()) << "still waiting";
    ASSERT_TRUE(ann->Settle());
    EXPECT_EQ(ann->manager->Leaderboards()->OpenLeaderboardUpdateRequests(), 0);
    EXPECT_GE(updates, 1) << "the refresh button stops when it hears of an update";
    EXPECT_TRUE(ann->manager->LeaderboardRequestsAllFailed());
}

TEST_F(LeaderboardServiceFailureTest, ABackendThatIsDownIsLoggedOnceARoundNotOnceARequest) {
    auto ann = LoggedInPlayer();
    ASSERT_TRUE(ann->Settle());
    server.reset();
    // Starts after the login, so only the failed rounds are captured.
    TestSupport::LogCapture log;
    // Picks lines by their text; with errorsOnly it leaves out those logged at lower levels.
    const auto failures = [&](bool errorsOnly) {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if ((!errorsOnly || line.level == Engine::LogLevel::Error) &&
                line.text.find("Error during leaderboard update request.") != std::string::npos) {
                lines.push_back(line.text);
            }
        }
        return lines;
    };
    const auto errors = [&] { return failures(true); };
    for (int round = 1; round <= 2; ++round) {
        ann->Frames(15);
        ASSERT_TRUE(ann->manager->RefreshLeaderboards());
        ASSERT_TRUE(ann->Settle());
        // The capture is not cleared between rounds, so the total grows by one each time: 1, then
        // 2.
        ASSERT_EQ(errors().size(), static_cast<size_t>(round)) << "eight requests failed alike this round";
    }
    const std::string prefix = "PlayFabManager:  Error during leaderboard update request. ";
    EXPECT_GT(errors().front().size(), prefix.size()) << "the line names the cause: " << errors().front();
    // Two rounds of eight requests. This count covers every level, so it includes the two lines
    // logged as errors.
    EXPECT_EQ(failures(false).size(), 16u) << "every failure is still there at the debug level";
}

} // namespace
