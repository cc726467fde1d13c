/*
 * Plays the backend by hand to check how postings and board views settle when answers are wrong,
 * failed, late or missing. The fixture logs in with one board configured, and the tests then
 * address requests by their index in the shared log, the newest being at Count() - 1. An answer is
 * followed by at least one frame before its effect is checked. Running frames also moves the clock
 * on, which triggers delayed refreshes, timeouts and the error window.
 */
#include "library/online/PlayFabManager.h"

#include "tests/common/LogCapture.h"
#include "tests/common/ManagerScene.h"
#include "tests/common/ScriptedTransport.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using nlohmann::json;
using TestSupport::ManagerScene;
using TestSupport::ScriptedTransport;

// Answers a real server does not give on demand (errors, silence, a batch it never had), from a
// transport the test answers by hand.
class LeaderboardAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer is copied into the factory, so the transport writes to the same log the test
        // reads and answers.
        world =
            std::make_unique<ManagerScene>([log = log] { return std::make_unique<ScriptedTransport>(log); });
        world->manager->LeaderboardAggregationDictionary = {{"25PI", StatisticsAggregationMethod::Min}};
        // Far longer than the time the tests simulate, so the cache does not expire halfway
        // through one.
        world->manager->SetCacheAgeLimitAtStartUp(1e9f);
        world->manager->GetPlayFabPreferences()->DisplayName = "Known";
        world->manager->LeaderboardUpdatedEvent.Add(
            [this](PlayFabManager*, const PlayFabManager::NoEventArgs&) { ++updates; });
        world->manager->LoginWithDeviceId(true, false);
        // The login is the newest request at this point.
        log->AnswerOk(log->Count() - 1,
                      {{"SessionTicket", "T"}, {"PlayFabId", "ME"}, {"NewlyCreated", true}});
        world->Frames(1);
        opened = log->Count();
    }
    LeaderboardService& Service() { return *world->manager->Leaderboards(); }
    void FailView(size_t index) {
        log->AnswerError(index, 503, "ServiceUnavailable", 1123, "down");
        world->Frames(1);
    }
    // A posting of a 12.345 s time, answered with that batch number.
    void PostAndConfirm(const json& messageValue) {
        // The time must be better than the cached one. Otherwise nothing is posted, and the answer
        // below would go to an older request.
        world->manager->UpdatePlayerStatistics({{"25PI", 12345}}, false);
        log->AnswerOk(log->Count() - 1, {{"Revision", 1},
                                         {"ExecutionTimeSeconds", 0.0},
                                         {"FunctionResult", {{"messageValue", messageValue}}}});
        world->Frames(1);
    }

    std::shared_ptr<ScriptedTransport::Log> log = std::make_shared<ScriptedTransport::Log>();
    std::unique_ptr<ManagerScene> world;
    size_t opened = 0;
    int updates = 0;
};

TEST_F(LeaderboardAnswersTest, ThePostingCarriesTheBatchAndOnlyItsOwnNumberConfirmsIt) {
    world->manager->UpdatePlayerStatistics({{"25PI", 12345}}, false);
    const json body = log->Body(log->Count() - 1);
    EXPECT_EQ(body["FunctionName"], "updateStats");
    EXPECT_EQ(body["GeneratePlayStreamEvent"], true);
    // A Min statistic is sent negated, 12345 as -12345, though the cache keeps it positive. Batch
    // ids start at 1.
    EXPECT_EQ(body["FunctionParameter"],
              json({{"inputValue", {{"id", 1}, {"stats", {{{"Name", "25PI"}, {"Value", -12345}}}}}}}));

    // None of these values names a batch in progress. Each pass answers the newest batch and posts
    // another, so batches 1 to 4 have been sent by the end and the next one is 5.
    for (const json& unknown : {json(7), json("70"), json(nullptr)}) {
        log->AnswerOk(log->Count() - 1, {{"Revision", 1},
                                         {"ExecutionTimeSeconds", 0.0},
                                         {"FunctionResult", {{"messageValue", unknown}}}});
        world->Frames(1);
        EXPECT_FALSE(world->manager->GetPlayFabPreferences()->GetCachedStatistic("25PI")) << unknown;
        // The same time can be posted again only because the cache was left empty; an equal cached
        // time would post nothing.
        world->manager->UpdatePlayerStatistics({{"25PI", 12345}}, false);
    }
    PostAndConfirm("5");
    EXPECT_EQ(world->manager->GetPlayFabPreferences()->GetCachedStatistic("25PI"), 12345)
        << "\"5\" names batch 5";
    // Batches 1 to 4 remain; only 5 was confirmed.
    EXPECT_EQ(Service().StatUpdatesInProgressList().size(), 4u) << "the unconfirmed batches stay";
}

TEST_F(LeaderboardAnswersTest, AFailedPostingLeavesTheCacheSoTheSameTimeIsPostedAgain) {
    TestSupport::LogCapture lines;
    world->manager->UpdatePlayerStatistics({{"25PI", 12345}}, false);
    log->AnswerError(log->Count() - 1, 503, "ServiceUnavailable", 1123, "down");
    world->Frames(1);
    EXPECT_TRUE(lines.Contains("PlayFabManager:  Unable to publish statistics to the cloud. down"));
    const size_t before = log->Count();
    world->manager->UpdatePlayerStatistics({{"25PI", 12345}}, false);
    EXPECT_EQ(log->Count(), before + 1);
    // A board is queued for refreshing once its posting is confirmed, which did not happen here.
    EXPECT_TRUE(Service().DelayedLeaderboardRefreshList().Entries().empty());
}

TEST_F(LeaderboardAnswersTest, AnErrorSettlesWithWhatCameOnlyAsOneOfTheFirstTwoOfTenMinutes) {
    // Three views answered and the fourth failed; the updates that raised.
    const auto round = [this](bool firstFails) {
        // Moves past the second that must lie between two refreshes.
        world->scene->RunFrame(1.5f);
        const int before = updates;
        EXPECT_TRUE(world->manager->RefreshLeaderboards());
        // One board has four views, so this round's requests are the last four in the log.
        const size_t first = log->Count() - 4;
        for (size_t i = 0; i < 4; ++i) {
            if (firstFails || i == 3) {
                FailView(first + i);
            } else {
                log->AnswerOk(first + i, {{"Leaderboard", json::array()}, {"Version", 0}});
                world->Frames(1);
            }
        }
        EXPECT_EQ(Service().OpenLeaderboardUpdateRequests(), 0);
        return updates - before;
    };
    // Errors one to four of the window; the next round brings the fifth.
    EXPECT_EQ(round(true), 1) << "four errors: nothing is copied, the round's end is told once";
    // The three answered views raise one update each, and the failed one adds none.
    EXPECT_EQ(round(false), 3) << "the fifth error of the window is only counted";
    // Takes the clock past the ten-minute window, so the next error counts as a first one again:
    // three answers and one settling error make four.
    world->scene->RunFrame(601.0f);
    EXPECT_EQ(round(false), 4) << "the first error of a new window settles, copying the working boards";
}

TEST_F(LeaderboardAnswersTest, ABoardWhoseAnswersNeverComeIsAskedAgainAfterAMinuteAndTheCountStaysAtZero) {
    // The batch number is accepted as a number here, as it was as a string above.
    PostAndConfirm(1);
    ASSERT_EQ(Service().DelayedLeaderboardRefreshList().Entries().size(), 1u);
    const size_t beforeRequest = log->Count();
    world->Frames(50);
    ASSERT_EQ(log->Count(), beforeRequest + 4) << "the four views, after three seconds";
    EXPECT_EQ(Service().OpenLeaderboardUpdateRequests(), 4);
    world->Frames(620);
    EXPECT_EQ(log->Count(), beforeRequest + 8) << "asked again once the minute is over";
    EXPECT_EQ(updates, 1);
    // Eight requests were sent but only four count as open, so the first round was written off
    // before the board was asked again.
    EXPECT_EQ(Service().OpenLeaderboardUpdateRequests(), 4);
    // The first round's answers arrive late and the second round's never: the count never goes below 0.
    for (size_t i = 0; i < 4; ++i) {
        // These answer requests already written off, yet they bring the count from 4 down to 0.
        // Anything that settles the second round later must stop at zero.
        log->AnswerOk(beforeRequest + i, {{"Leaderboard", json::array()}, {"Version", 0}});
    }
    world->Frames(1);
    EXPECT_EQ(Service().OpenLeaderboardUpdateRequests(), 0);
    // Enough frames for the repeated requests to time out until the board is dropped from the
    // queue.
    world->Frames(3000);
    EXPECT_GE(Service().OpenLeaderboardUpdateRequests(), 0);
    EXPECT_TRUE(Service().DelayedLeaderboardRefreshList().Entries().empty()) << "given up in the end";
}

} // namespace
