/*
 * Runs the whole game against a server process and checks what a login brings: update notices,
 * cloud settings, the player's name, and how the answers reach the disk. Title data is set on the
 * server before a launch, because the game asks for it while logging in. The fake clock and the
 * saved preferences carry over from one launch to the next within a test, so advancing the clock
 * between launches plays out days of use.
 */
#include "engine/app/MainThreadDispatcher.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ZintraController.h"
#include "game/online/BackendChoice.h"
#include "library/online/PlayFabClient.h"
#include "library/online/PlayFabManager.h"
#include "library/online/http/HttpTransportModule.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "library/util/DateTimeTools.h"
#include "tests/common/FakeTimeSource.h"
#include "tests/common/FolderWriteCounter.h"
#include "tests/common/ServerProcess.h"
#include "tests/common/TestModules.h"
#include "tests/game/RaceTestScene.h"
#include "tests/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Orvalis::Cloud::PlayfabIntegration::HttpTransportModule;

using Orvalis::Cloud::PlayfabIntegration::PlayFabManager;
using Orvalis::Utilities::DateTimeTools;

// The shipped game against a real zintra-server on loopback, as a player on this device.
class OnlineGameTest : public TestSupport::ShippedGame {
protected:
    OnlineGameTest() {
        auto choice =
            Zintra::Cloud::BackendChoice::Parse(server.BaseAddress(), TestSupport::ServerProcess::TITLE_ID);
        PlayFabManager::UseBackend(choice->Options([](const std::string& address) {
            return HttpTransportModule::MakeTransport(TestSupport::ModuleFolder(), address);
        }));
        // The version that the server's title data is compared with; a test that needs another one
        // changes it before launching.
        launchOptions.version = "1.5";
        launchOptions.deviceId = "desk-1";
    }
    ~OnlineGameTest() override { PlayFabManager::UseBackend({}); }

    // The run of the notice's text that holds `words` stands out from the panel's cream face at
    // least as far as large bold text must from its ground (a contrast ratio of 3).
    static void ExpectReadableOnThePanel(Orvalis::UserInterface::PanelSystem::PanelController& notice,
                                         const std::string& words) {
        // Relative luminance as the web contrast guidelines define it: each channel is made linear
        // and then weighted, green the most. The panel's face comes to about 0.944, so the ink
        // passes up to a luminance of about 0.281.
        const auto luminance = [](const Engine::Color& color) {
            const auto linear = [](float c) {
                return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
            };
            return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
        };
        const float panel = luminance(Engine::Color::FromHex("#FFF8EC"));
        ASSERT_EQ(notice.GetTextLabelUI("UpdateText").size(), 1u);
        const Engine::Text& text = *notice.GetTextLabelUI("UpdateText")[0];
        for (const Engine::TextRun& run : text.Runs()) {
            if (run.text.find(words) != std::string::npos) {
                // A run without a colour of its own is drawn in the colour of the whole text.
                const float ink = luminance(run.color.value_or(text.color));
                EXPECT_GE((panel + 0.05f) / (ink + 0.05f), 3.0f) << words;
                return;
            }
        }
        // Reached also when the words are split over two runs, since each run is searched by
        // itself.
        ADD_FAILURE() << "no run holds " << words;
    }

    void LaunchAndSettle() {
        Launch();
        Settle();
        ASSERT_TRUE(game->PlayFab()->IsLoggedIn());
    }
    // Only panels in use are searched, so a closed panel gives null, which Showing() counts as not
    // showing.
    Orvalis::UserInterface::PanelSystem::PanelController* Panel(const std::string& name) {
        for (auto* panel : ui->InUsePanelStack()) {
            if (panel->Owner().Name() == name) {
                return panel;
            }
        }
        return nullptr;
    }
    bool Showing(const std::string& name) {
        auto* panel = Panel(name);
        return panel != nullptr && panel->IsShowing();
    }
    // Needs the main menu to be open, so callers tap its button first. Leaving the field is what
    // hands the name in, and Settle() waits for the backend's answer.
    void Rename(const std::string& name) {
        Tap("CustomizeButton");
        Engine::InputField* field = game->customizationMenuRegisteredPanel->InputFieldList().at(0);
        field->ActivateInputField();
        field->SetText(name);
        field->DeactivateInputField();
        Settle();
    }

    // Another player, on another device, takes the name first.
    void ClaimName(const std::string& deviceId, const std::string& name) {
        using namespace Orvalis::Cloud::PlayfabIntegration;
        // The client and its dispatcher last only for this call, while the claimed name stays on
        // the server. The game's frames do not run this dispatcher, so the loop below does.
        Engine::MainThreadDispatcher dispatcher;
        PlayFabClient client(
            HttpTransportModule::MakeTransport(TestSupport::ModuleFolder(), server.BaseAddress()), dispatcher,
            TestSupport::ServerProcess::TITLE_ID, "1.5");
        bool done = false;
        auto fail = [&](const PlayFabError& error) {
            // An error also ends the wait, so the test reports the backend's own message and not
            // just a timeout.
            ADD_FAILURE() << error.GenerateErrorReport();
            done = true;
        };
        client.LoginWithCustomID(
            {deviceId, true},
            [&](const LoginResult&) {
                client.UpdateUserTitleDisplayName(
                    {name}, [&](const auto&) { done = true; }, fail);
            },
            fail);
        for (int i = 0; i < 10'000 && !done; ++i) {
            dispatcher.RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }

    // One clock serves every launch of a test, so time moves only where a test advances it.
    TestSupport::FakeTimeSource clock{DateTimeTools::UNIX_EPOCH_TICKS +
                                      20'000 * DateTimeTools::TICKS_PER_DAY};
    TestSupport::ServerProcess server;
};

TEST_F(OnlineGameTest, AnOptionalUpdateIsAnnouncedOnceThenAgainAfterThreeDays) {
    server.SetTitleData("VI", R"({"v":"1.6","u":"0"})");
    LaunchAndSettle();
    EXPECT_TRUE(Showing("GameUpdateNotificationPanel"));
    EXPECT_EQ(game->PlayerPrefs().lastVersionNotification, "1.6");

    clock.Advance(2 * DateTimeTools::TICKS_PER_DAY);
    LaunchAndSettle();
    EXPECT_FALSE(Showing("GameUpdateNotificationPanel")) << "two days later";

    // Makes three days and one hour since the first notice. The launch after two days must have
    // left the saved date alone, or only 25 hours would count here and the notice would stay away.
    clock.Advance(DateTimeTools::TICKS_PER_DAY + DateTimeTools::TICKS_PER_HOUR);
    LaunchAndSettle();
    EXPECT_TRUE(Showing("GameUpdateNotificationPanel")) << "three days later";
}

TEST_F(OnlineGameTest, ARequiredUpdateIsAnnouncedAtEveryLoginAndClosesTheApp) {
    server.SetTitleData("VI", R"({"v":"2.0","u":"1"})");
    // The clock stands still between the two launches, so the second notice owes nothing to the
    // three-day wait.
    for (int launch = 0; launch < 2; ++launch) {
        LaunchAndSettle();
        ASSERT_TRUE(Showing("GameUpdateNotificationPanel")) << "launch " << launch;
        auto* notice = Panel("GameUpdateNotificationPanel");
        ASSERT_EQ(notice->GetTextLabelUI("CancelButtonLabel").size(), 1u);
        EXPECT_EQ(notice->GetTextLabelUI("CancelButtonLabel")[0]->GetText(), "Close\nApp");
        ExpectReadableOnThePanel(*notice, "Update Required!");
        EXPECT_EQ(game->PlayerPrefs().lastUpdateNotificationDate, 0);
    }
    // For a required update this button is labelled "Close\nApp", and pressing it quits instead of
    // going on to the game.
    Tap("CancelButton");
    EXPECT_TRUE(scene->App().QuitRequested());
}

TEST_F(OnlineGameTest, AVersionNoNewerThanTheAppIsNotAnnounced) {
    // 1.50 does not count as newer than the app's 1.5 although the texts differ, and the required
    // flag makes no difference then.
    server.SetTitleData("VI", R"({"v":"1.50","u":"1"})");
    LaunchAndSettle();
    EXPECT_FALSE(Showing("GameUpdateNotificationPanel"));
}

TEST_F(OnlineGameTest, CloudSettingsReplaceTheSavedOnesAndABrokenOneChangesNothing) {
    server.SetTitleData("CS", R"({"l":1,"h":5.5})");
    LaunchAndSettle();
    EXPECT_EQ(game->PlayerPrefs().cloudSettings.l, 1);
    EXPECT_FLOAT_EQ(game->PlayerPrefs().cloudSettings.h, 5.5f);
    // Kept to show further down that a failed load does not move this date.
    std::int64_t loaded = game->PlayerPrefs().lastPlayFabUpdateDate;
    EXPECT_NE(loaded, 0);
    Quit();

    // The same version within two days does not ask again.
    server.SetTitleData("CS", R"({"l":0,"h":1.0})");
    clock.Advance(DateTimeTools::TICKS_PER_DAY);
    LaunchAndSettle();
    EXPECT_FLOAT_EQ(game->PlayerPrefs().cloudSettings.h, 5.5f);
    // The saved setting reaches the manager even in a run that does not ask the server.
    EXPECT_FLOAT_EQ(game->PlayFab()->LeaderboardRefreshHours, 5.5f);
    Quit();

    server.SetTitleData("CS", R"({"l":"one"})");
    // Three days have now passed since the last successful load, so this launch does ask and
    // receives a text where a number belongs.
    clock.Advance(2 * DateTimeTools::TICKS_PER_DAY);
    LaunchAndSettle();
    EXPECT_EQ(game->PlayerPrefs().cloudSettings.l, 1);
    EXPECT_EQ(game->PlayerPrefs().lastPlayFabUpdateDate, loaded) << "not even the load time";
    Quit();

    // A new version asks at once; members it leaves out take a new record's values.
    server.SetTitleData("CS", R"({"h":3.0})");
    launchOptions.version = "1.6";
    LaunchAndSettle();
    EXPECT_EQ(game->PlayerPrefs().cloudSettings.l, 0);
    EXPECT_FLOAT_EQ(game->PlayerPrefs().cloudSettings.h, 3.0f);
    EXPECT_EQ(game->PlayerPrefs().lastVersionExecuted, "1.6");
}

TEST_F(OnlineGameTest, TheQuibIsRenamedThroughTheBackend) {
    LaunchAndSettle();
    Tap("MainMenuButton");
    Rename("Pipwick");
    // An accepted name has to agree in three places: the game's own record, the cached backend
    // profile and the input field.
    EXPECT_EQ(game->PlayerPrefs().ZintraName, "Pipwick");
    EXPECT_EQ(game->PlayFab()->GetPlayFabPreferences()->DisplayName, "Pipwick");
    EXPECT_EQ(game->customizationMenuRegisteredPanel->GetInputFieldText(0), "Pipwick");
    EXPECT_FALSE(ui->IsMessageBoxShowing("NameUsed"));
}

TEST_F(OnlineGameTest, ANameAnotherPlayerHasIsRefusedWithTheNameUsedBox) {
    ClaimName("phone-9", "Pipwick");
    LaunchAndSettle();
    Tap("MainMenuButton");
    // Differs from the claimed name only in case, which is enough for a refusal. The record and
    // the field then go back to the old name.
    Rename("PIPWICK");
    EXPECT_EQ(game->PlayerPrefs().ZintraName, "Quib");
    EXPECT_EQ(game->customizationMenuRegisteredPanel->GetInputFieldText(0), "Quib");
    EXPECT_TRUE(ui->IsMessageBoxShowing("NameUsed"));
}

TEST_F(OnlineGameTest, AFilteredNameIsNeverSent) {
    LaunchAndSettle();
    Tap("MainMenuButton");
    // Drops what the launch logged, so the check below sees only lines from the rename.
    log.Clear();
    Rename("mofo");
    EXPECT_TRUE(ui->IsMessageBoxShowing("NameUsed"));
    EXPECT_EQ(game->PlayerPrefs().ZintraName, "Quib");
    EXPECT_EQ(game->PlayFab()->GetPlayFabPreferences()->DisplayName, std::nullopt);
    EXPECT_EQ(game->PlayFab()->Client()->RequestsInFlight(), 0u);
    EXPECT_FALSE(log.Contains("display name refused")) << "the backend never saw it";
}

// The answers that come in one frame (the leaderboards after the login: two dozen) are saved once,
// at the frame's end, and nothing is left unsaved.
TEST_F(OnlineGameTest, TheAnswersOfOneFrameWriteEachFileOnce) {
    // Launches without settling, because the answers have to be followed frame by frame.
    Launch();
    // Past the start's own hold (until its first frame is on screen), which would gather them anyway.
    Frames(2);
    TestSupport::FolderWriteCounter writes(data.Path());
    size_t mostAnswersInAFrame = 0;
    int cacheWrites = 0;
    // Measured in real time, since the server is a separate process that the fake clock does not
    // move.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scene->Dispatcher().HasPendingWork(TestSupport::RaceTestScene::FRAME)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the backend did not settle";
        // Every call open is answered before the frame, so the frame runs the answers together.
        while (scene->Dispatcher().PendingCount() < game->PlayFab()->Client()->RequestsInFlight()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a call was not answered";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Read before the frame, which empties the queue as it runs the answers.
        const size_t answers = scene->Dispatcher().PendingCount();
        mostAnswersInAFrame = std::max(mostAnswersInAFrame, answers);
        Frames(1);
        // Counts are taken after each frame, so a file may be written again in a later frame but
        // only once in this one.
        for (const auto& [file, count] : writes.TakeWrites()) {
            EXPECT_EQ(count, 1) << file << " in the frame that ran " << answers << " answers";
            cacheWrites += file == "PFBPREF.txt" ? count : 0;
        }
    }
    ASSERT_TRUE(game->PlayFab()->IsLoggedIn());
    // Without many answers sharing a frame, one write per file would prove nothing about gathering
    // them.
    EXPECT_GE(mostAnswersInAFrame, 12u) << "the leaderboards' answers did not come together";
    // Guards against passing because nothing was written at all.
    EXPECT_GE(cacheWrites, 1);
    EXPECT_FALSE(game->PlayFab()->GetPlayFabPreferences()->IsModified) << "everything was written";
}

} // namespace
