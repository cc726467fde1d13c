/*
 * Checks the manager's login, retries, title data, rename and shutdown against a transport that
 * records each request and replies only when told to. A test calls the manager, answers a recorded
 * request by its index or sets an automatic reply, then runs frames so that the answer is
 * delivered and due retries are sent. Results are read from event counters, the request log, the
 * cached preferences and captured log lines. The log is shared between the test and the transport,
 * so it has to be in place before the scene is made.
 */
#include "library/online/PlayFabManager.h"
#include "library/online/OffTransport.h"

#include "tests/common/LogCapture.h"
#include "tests/common/ManagerScene.h"
#include "tests/common/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using nlohmann::json;
using TestSupport::ManagerScene;
using TestSupport::ScriptedTransport;

// What a server cannot easily be made to do, with a transport the test answers by hand.
class PlayFabManagerTest : public ::testing::Test {
protected:
    // The lambda takes its own copy of the shared pointer, so the scene stays tied to the log that
    // was current at this call. A test that replaces `log` must do so before calling Make. The
    // version is set to 1.5 whatever the options say, and the version test relies on it.
    std::unique_ptr<ManagerScene> Make(Engine::ApplicationOptions options = {}) {
        options.version = "1.5";
        return std::make_unique<ManagerScene>(
            [log = log] { return std::make_unique<ScriptedTransport>(log); }, options);
    }
    // Answers the newest request, so it needs a manager that sends the login at once and no
    // automatic reply. The frame afterwards delivers the answer; the requests that follow a login
    // are then in the log from index 1 on, still unanswered.
    void LogIn(ManagerScene& world) {
        world.manager->LoginWithDeviceId(true, true);
        log->AnswerOk(log->Count() - 1,
                      {{"SessionTicket", "T"}, {"PlayFabId", "ABCDEF0123456789"}, {"NewlyCreated", true}});
        world.Frames(1);
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (size_t i = 0; i < log->Count(); ++i) {
            paths.push_back(log->Request(i).path);
        }
        return paths;
    }

    // Replaced for each case in the tests that loop, so that indices and counts start from 0
    // again.
    std::shared_ptr<ScriptedTransport::Log> log = std::make_shared<ScriptedTransport::Log>();
};

TEST_F(PlayFabManagerTest, AnUnavailableBackendIsTriedElevenTimesMoreWithDoublingDelaysThenTheLoginFails) {
    log->autoReply = std::make_unique<TransportReply>(ScriptedTransport::Unavailable());
    auto world = Make();
    TestSupport::LogCapture lines;
    std::vector<double> sentAt;
    int failures = 0;
    world->manager->LoginFailureEvent.Add([&](PlayFabManager*, const PlayFabError& error) {
        ++failures;
        EXPECT_EQ(error.Error, PlayFabErrorCode::ServiceUnavailable);
    });
    world->manager->LoginWithDeviceId(true, true);
    sentAt.push_back(world->Now());
    size_t seen = 1;
    // The waits add up to 1023 seconds, which 12,000 frames have to cover: a frame much shorter
    // than a tenth of a second would end the loop before the login gives up.
    for (int frame = 0; frame < 12'000 && failures == 0; ++frame) {
        world->Frames(1);
        // Compares with the number already seen, so each new request is timed at the frame that
        // sent it.
        for (; seen < log->Count(); ++seen) {
            sentAt.push_back(world->Now());
        }
    }
    ASSERT_EQ(failures, 1);
    ASSERT_EQ(sentAt.size(), 12u) << "one login and eleven retries";
    // The first retry does not wait, the second waits a second, and each later one twice as long
    // as the one before: 2 to the power i - 1 for index i, up to 512.
    const std::vector<double> delays = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
    // Twelve sending times leave eleven gaps, one for each delay. A retry can only go out on a
    // frame, hence the tolerance of one frame.
    for (size_t i = 0; i < delays.size(); ++i) {
        // The answer comes one frame after its request; the retry waits its delay after that.
        EXPECT_NEAR(sentAt[i + 1] - sentAt[i], delays[i] + ManagerScene::FRAME_SECONDS,
                    ManagerScene::FRAME_SECONDS + 1e-6)
            << "retry " << i + 1;
    }
    // It stands at 12 although eleven retries were sent, because the last failed answer is counted
    // as well.
    EXPECT_EQ(world->manager->LoginRetries(), 12);
    EXPECT_FALSE(world->manager->IsLoggedIn());
    world->Frames(100);
    EXPECT_EQ(log->Count(), 12u) << "nothing more after the final failure";
    // Twelve answers failed but only two lines appear, so the failures in between are passed over
    // without a warning each.
    EXPECT_EQ(
        lines.Count(
            "PlayFabManager: Playfab Login failure. Service unavailable (ServiceUnavailable 1123, HTTP 503)"),
        2u)
        << "once when the backend is first unreachable, once when the login gives up";
}

TEST_F(PlayFabManagerTest, AnyOtherErrorFailsTheLoginAtOnce) {
    log->autoReply =
        std::make_unique<TransportReply>(ScriptedTransport::Error(400, "InvalidTitleId", 1004, "no"));
    auto world = Make();
    int failures = 0;
    world->manager->LoginFailureEvent.Add([&](PlayFabManager*, const PlayFabError&) { ++failures; });
    TestSupport::LogCapture lines;
    world->manager->LoginWithDeviceId(true, true);
    // A first retry would go out without delay, so 50 frames are plenty to reveal one.
    world->Frames(50);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log->Count(), 1u);
    EXPECT_TRUE(lines.Contains("PlayFabManager: Playfab Login failure. no (InvalidTitleId 1004, HTTP 400)"));
}

// A timeout and a garbage answer are both transient: the login is tried again at once.
TEST_F(PlayFabManagerTest, ATimeoutOrAGarbageAnswerIsRetried) {
    // The first reply has no status and only an error text, the second reports success with a body
    // that is not JSON. Neither says anything about the account, so neither may end the login.
    const std::vector<TransportReply> transient = {{0, "", std::string("Timeout was reached")},
                                                   {200, "<html>hello</html>", std::nullopt}};
    for (const TransportReply& reply : transient) {
        log = std::make_shared<ScriptedTransport::Log>();
        auto world = Make();
        world->manager->LoginWithDeviceId(true, true);
        log->Answer(0, reply);
        // One frame delivers the answer and the next leaves room for the retry, which has no delay
        // the first time.
        world->Frames(2);
        EXPECT_EQ(log->Count(), 2u) << reply.body;
    }
}

TEST_F(PlayFabManagerTest, TheLoginFormFollowsThePlatform) {
    struct Case {
        Engine::RuntimePlatform platform;
        bool createAccount;
        std::string path;
        json body;
    };
    // On the desktop the argument is not passed on: the row gives false and the request still says
    // true. Android and iOS send the caller's value, each with its own name for the device id.
    const std::vector<Case> cases = {
        {Engine::RuntimePlatform::Desktop,
         false,
         "/Client/LoginWithCustomID",
         {{"CustomId", "dev-7"}, {"CreateAccount", true}, {"TitleId", "TEST"}}},
        {Engine::RuntimePlatform::Android,
         false,
         "/Client/LoginWithAndroidDeviceID",
         {{"AndroidDeviceId", "dev-7"}, {"CreateAccount", false}, {"TitleId", "TEST"}}},
        {Engine::RuntimePlatform::IOS,
         true,
         "/Client/LoginWithIOSDeviceID",
         {{"DeviceId", "dev-7"}, {"CreateAccount", true}, {"TitleId", "TEST"}}},
    };
    for (const Case& c : cases) {
        log = std::make_shared<ScriptedTransport::Log>();
        Engine::ApplicationOptions options;
        options.platform = c.platform;
        options.deviceId = "dev-7";
        auto world = Make(options);
        world->manager->LoginWithDeviceId(c.createAccount, true);
        ASSERT_EQ(log->Count(), 1u);
        EXPECT_EQ(log->Request(0).path, c.path);
        // The whole body is compared, so an additional field fails the test too.
        EXPECT_EQ(log->Body(0), c.body) << c.path;
    }
}

TEST_F(PlayFabManagerTest, ALoginBeforeInitializeSendsNothing) {
    TestSupport::LogCapture lines;
    // The scene is built by hand because the one from Make has its manager ready for a login.
    Engine::Scene scene;
    auto& manager = scene.CreateObject("Backend").AddComponent<PlayFabManager>();
    int failures = 0;
    manager.LoginFailureEvent.Add([&](PlayFabManager*, const PlayFabError&) { ++failures; });
    manager.LoginWithDeviceId(true, true);
    // No frame has run, so the failure is raised inside the login call itself.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(
        lines.Contains("PlayFabManager: Initialization routine was not called prior to login attempt."));
}

TEST_F(PlayFabManagerTest, NothingButTheLoginIsSentBeforeALogin) {
    auto world = Make();
    world->manager->LoadVersionInfoTitleDataFromPlayFab();
    world->manager->LoadTitleDataFromPlayFab({"CS"});
    world->manager->RequestCurrentUserProfileFromPlayFab();
    world->manager->UpdateUserProfileTitleDisplayName("Quibby", true);
    world->manager->RefreshCache(0);
    // None of the calls above may reach the transport, since there is no session yet to send them
    // under.
    EXPECT_EQ(log->Count(), 0u);
}

TEST_F(PlayFabManagerTest, ALoginStoresThePlayerThenAsksForTheVersionAndTheNameItLacks) {
    auto world = Make();
    int successes = 0;
    world->manager->LoginSuccessEvent.Add([&](PlayFabManager* sender, const PlayFabManager::NoEventArgs&) {
        ++successes;
        // The player's id has to be stored before the event is raised, because handlers read it
        // from the preferences.
        EXPECT_EQ(sender->GetPlayFabPreferences()->CurrentPlayerPlayFabId, "ABCDEF0123456789");
    });
    LogIn(*world);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(world->manager->IsLoggedIn());
    EXPECT_TRUE(world->manager->IsPlayerIdCurrentPlayers("abcdef0123456789"));
    EXPECT_FALSE(world->manager->IsPlayerIdCurrentPlayers("0000000000000000"));
    // A cache never refreshed is out of date: the player's statistics come down too.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/Client/LoginWithCustomID", "/Client/GetTitleData",
                                                 "/Client/GetPlayerStatistics", "/Client/GetPlayerProfile",
                                                 "/Client/GetFriendsList"}));
    // The indices into the log follow the order of the paths above: 1 is the title data, 2 the
    // statistics, 3 the profile and 4 the friend list.
    EXPECT_EQ(log->Body(1), json({{"Keys", {"VI"}}}));
    EXPECT_EQ(log->Body(2), json::object());
    EXPECT_EQ(log->Body(3)["PlayFabId"], "ABCDEF0123456789");
    EXPECT_EQ(log->Body(3)["ProfileConstraints"]["ShowDisplayName"], true);
    // The player's own profile is fetched for the missing name alone, whereas the friend list asks
    // for locations as well.
    EXPECT_EQ(log->Body(3)["ProfileConstraints"]["ShowLocations"], false);
    // A new cache has never had a friend list: it is due at once.
    EXPECT_EQ(log->Body(4)["ProfileConstraints"]["ShowDisplayName"], true);
    EXPECT_EQ(log->Body(4)["ProfileConstraints"]["ShowLocations"], true);
}

TEST_F(PlayFabManagerTest, APlayerWithACachedNameIsNotAskedForItsProfile) {
    auto world = Make();
    // Set before the login, because the answer to the login is what decides whether the profile is
    // requested.
    world->manager->GetPlayFabPreferences()->DisplayName = "Known";
    LogIn(*world);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/Client/LoginWithCustomID", "/Client/GetTitleData",
                                                 "/Client/GetPlayerStatistics", "/Client/GetFriendsList"}));
}

TEST_F(PlayFabManagerTest, AnswersToTwoTitleDataRequestsAreHandledInTheOrderTheyArrive) {
    auto world = Make();
    LogIn(*world);
    std::vector<std::string> order;
    world->manager->CustomTitleDataUpdatedEvent.Add(
        [&](PlayFabManager*, const std::vector<std::string>& keys) { order.push_back(keys.at(0)); });
    world->manager->LoadTitleDataFromPlayFab({"A"});
    world->manager->LoadTitleDataFromPlayFab({"B"});
    // The requests made by the login are still open in the log, so the two of this test are found
    // from its end: A at Count() - 2 and B right after it.
    size_t a = log->Count() - 2;
    // B is answered first although it was sent second. Each answer has to reach the handler of its
    // own request, whatever the order.
    log->AnswerOk(a + 1, {{"Data", {{"B", "2"}}}});
    log->AnswerOk(a, {{"Data", {{"A", "1"}}}});
    world->Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(world->manager->GetCustomTitleDataFromDictionary("A"), "1");
    EXPECT_EQ(world->manager->GetCustomTitleDataFromDictionary("C"), std::nullopt);
}

TEST_F(PlayFabManagerTest, TheVersionRecordAnnouncesOnlyAStrictlyNewerVersion) {
    struct Case {
        std::string record;
        bool loaded;
        bool update;
    };
    // The running version is 1.5. "1.50" counts as equal, so versions compare as decimal numbers;
    // part by part, 50 would beat 5. The one row that announces an update has "u" at "0", so that
    // field does not decide it. A "v" that is text but no number still loads the record, while a
    // numeric "v" or broken JSON loads nothing.
    const std::vector<Case> cases = {
        {R"({"v":"1.6","u":"0"})", true, true},
        {R"({"v":"1.5","u":"1"})", true, false},
        {R"({"v":"1.50","u":"1"})", true, false},
        {R"({"v":"beta","u":"1"})", true, false},
        {R"(not json)", false, false},
        {R"({"v":16})", false, false},
    };
    for (const Case& c : cases) {
        log = std::make_shared<ScriptedTransport::Log>();
        auto world = Make();
        int loaded = 0, updates = 0;
        world->manager->TitleVersionEntityLoadedEvent.Add(
            [&](PlayFabManager*, const TitleVersionEntity&) { ++loaded; });
        world->manager->AppUpdateAvailable.Add(
            [&](PlayFabManager*, const TitleVersionEntity&) { ++updates; });
        LogIn(*world);
        // Request 1 is the title data asked for during the login. The record travels as a string
        // inside the answer, so it is parsed a second time.
        log->AnswerOk(1, {{"Data", {{"VI", c.record}}}});
        world->Frames(1);
        EXPECT_EQ(loaded, c.loaded ? 1 : 0) << c.record;
        EXPECT_EQ(updates, c.update ? 1 : 0) << c.record;
    }
}

TEST_F(PlayFabManagerTest, ARenameIsTrimmedAndNotSentWhenItIsTheCachedName) {
    auto world = Make();
    world->manager->GetPlayFabPreferences()->DisplayName = "Quibby";
    LogIn(*world);
    size_t before = log->Count();
    // Trimming comes before the comparison: without it the spaces and the tab would make the
    // cached name look new and cost a request.
    world->manager->UpdateUserProfileTitleDisplayName("  Quibby \t", true);
    EXPECT_EQ(log->Count(), before);
    int updated = 0, refused = 0;
    world->manager->PlayerProfileUpdatedEvent.Add([&](PlayFabManager*, const auto&) { ++updated; });
    world->manager->PlayerProfileDisplayNameUpdateFailed.Add(
        [&](PlayFabManager*, const auto&) { ++refused; });

    world->manager->UpdateUserProfileTitleDisplayName(" Runner ", true);
    ASSERT_EQ(log->Count(), before + 1);
    EXPECT_EQ(log->Body(before), json({{"DisplayName", "Runner"}}));
    log->AnswerOk(before, {{"DisplayName", "Runner"}});
    world->Frames(1);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(world->manager->GetPlayFabPreferences()->DisplayName, "Runner");

    // The backend answering with the name already held counts as a refusal.
    world->manager->GetPlayFabPreferences()->DisplayName = "Other";
    world->manager->UpdateUserProfileTitleDisplayName("Third", true);
    log->AnswerOk(before + 1, {{"DisplayName", "Other"}});
    world->manager->UpdateUserProfileTitleDisplayName("Fourth", true);
    // Both renames are open at once, at before + 1 and before + 2, and one frame delivers both
    // answers. The first is refused for bringing back "Other" in place of "Third", the second for
    // its error, which makes two refusals and no further update.
    log->AnswerError(before + 2, 400, "NameNotAvailable", 1058, "taken");
    world->Frames(1);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(updated, 1);
}

TEST_F(PlayFabManagerTest, PendingWorkCoversOpenCallsAndRetriesDueSoon) {
    log->autoReply = std::make_unique<TransportReply>(ScriptedTransport::Unavailable());
    auto world = Make();
    auto& dispatcher = world->scene->Dispatcher();
    EXPECT_FALSE(dispatcher.HasPendingWork(0.1));
    world->manager->LoginWithDeviceId(true, true);
    // Even with no time to look ahead, an answer waiting for delivery counts as work.
    EXPECT_TRUE(dispatcher.HasPendingWork(0.0)) << "the answer is posted";
    world->Frames(3);
    // Retries at once, then after a second: the second retry waits.
    ASSERT_EQ(log->Count(), 2u);
    world->Frames(1);
    // The second retry is due a second after the failure. It lies beyond a look-ahead of 0.1
    // seconds but within one of 1 second, so the argument limits which delayed work is counted.
    EXPECT_FALSE(dispatcher.HasPendingWork(0.1));
    EXPECT_TRUE(dispatcher.HasPendingWork(1.0));
}

TEST_F(PlayFabManagerTest, QuittingStopsTheRetries) {
    log->autoReply = std::make_unique<TransportReply>(ScriptedTransport::Unavailable());
    auto world = Make();
    world->manager->LoginWithDeviceId(true, true);
    // Three frames use up the retry without delay and leave the next one waiting, so there is
    // something for the quit to stop.
    world->Frames(3);
    world->scene->SendApplicationQuit();
    EXPECT_TRUE(world->manager->AppClosing());
    size_t sent = log->Count();
    world->Frames(100);
    EXPECT_EQ(log->Count(), sent);
    // A look-ahead of 1000 seconds would find the waiting retry, so false shows that it was
    // removed and not merely held back.
    EXPECT_FALSE(world->scene->Dispatcher().HasPendingWork(1000.0));
}

} // namespace

namespace {

TEST(PlayFabManagerOffTest, ASwitchedOffBackendFailsTheLoginOnceQuietlyAndIsNotTriedAgain) {
    using Orvalis::Cloud::PlayfabIntegration::OffTransport;
    // This transport answers by itself, so the test needs neither the fixture nor its log.
    TestSupport::ManagerScene world([] { return std::make_unique<OffTransport>(); });
    int failures = 0;
    world.manager->LoginFailureEvent.Add([&](PlayFabManager*, const PlayFabError&) { ++failures; });
    TestSupport::LogCapture lines;
    world.manager->LoginWithDeviceId(true, true);
    // Long enough for several retries if the failure were taken for an unavailable backend.
    world.Frames(600);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(world.manager->LoginRetries(), 0);
    EXPECT_TRUE(lines.Contains("PlayFabManager: the backend is switched off; playing offline."));
    // Being switched off is a normal state, so it is reported without a warning, unlike a backend
    // that fails.
    for (const auto& line : lines.Lines()) {
        EXPECT_NE(line.level, Engine::LogLevel::Warning) << line.text;
    }
}

} // namespace
