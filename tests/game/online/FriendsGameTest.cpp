// The shipped game's friends against a real zintra-server on loopback: the player adds another
// player by friend code through the panels, earns the reward once, sees the friend on the list and
// their profile, and removes them with two taps; the other player, added, has no friend.

#include "engine/app/MainThreadDispatcher.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ZintraController.h"
#include "game/online/BackendChoice.h"
#include "game/screens/FriendsScreens.h"
#include "game/screens/PlayerProfilePanel.h"
#include "game/screens/QuibFriendListPanelController.h"
#include "game/screens/ZintraScreens.h"
#include "library/online/PlayFabClient.h"
#include "library/online/PlayFabManager.h"
#include "library/online/http/HttpTransportModule.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/MessageBoxPanelController.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceManager.h"
#include "tests/common/ServerProcess.h"
#include "tests/common/TestModules.h"
#include "tests/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using Orvalis::Cloud::PlayfabIntegration::HttpTransportModule;

using namespace Orvalis::Cloud::PlayfabIntegration;
using Orvalis::UserInterface::PanelSystem::PanelController;

// Another player on another device, speaking to the backend directly.
class OtherPlayer {
public:
    // Logs in and then sets the name, blocking until both are answered, so a constructed player
    // already has its id and name on the server. The name is sent from the login's answer because
    // it needs the logged-in session, and only the second answer reports `done`.
    OtherPlayer(const std::string& address, const std::string& deviceId, const std::string& name)
        : client(HttpTransportModule::MakeTransport(TestSupport::ModuleFolder(), address), dispatcher,
                 TestSupport::ServerProcess::TITLE_ID, "1.5") {
        Run([&](auto done, auto fail) {
            client.LoginWithCustomID(
                {deviceId, true},
                [&, done, fail](const LoginResult& result) {
                    id = result.PlayFabId;
                    client.UpdateUserTitleDisplayName(
                        {name}, [done](const auto&) { done(); }, fail);
                },
                fail);
        });
    }
    std::vector<std::string> FriendIds() {
        std::vector<std::string> ids;
        Run([&](auto done, auto fail) {
            client.GetFriendsList(
                {},
                [&ids, done](const GetFriendsListResult& result) {
                    // The list is optional in the answer; a missing one counts as no friends.
                    for (const FriendInfo& info : result.Friends.value_or(std::vector<FriendInfo>{})) {
                        ids.push_back(info.FriendPlayFabId);
                    }
                    done();
                },
                fail);
        });
        return ids;
    }

    std::string id;

private:
    void
    Run(const std::function<void(std::function<void()>, std::function<void(const PlayFabError&)>)>& call) {
        // Turns an asynchronous call into a blocking one. The answers are queued in this player's
        // own dispatcher, which no game frame runs, so the loop has to run it. An error sets
        // `finished` as well, which ends the wait at once and not at the limit of 10,000 rounds of
        // at least a millisecond each.
        bool finished = false;
        call([&finished] { finished = true; },
             [&finished](const PlayFabError& error) {
                 ADD_FAILURE() << error.GenerateErrorReport();
                 finished = true;
             });
        for (int i = 0; i < 10'000 && !finished; ++i) {
            dispatcher.RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(finished);
    }

    // Declared before the client, which is constructed with it. Members are destroyed in reverse
    // order, so the client is gone before the dispatcher.
    Engine::MainThreadDispatcher dispatcher;
    PlayFabClient client;
};

class FriendsGameTest : public TestSupport::ShippedGame {
protected:
    FriendsGameTest() {
        // Members are built before this body runs, so the server is already up and its address is
        // known.
        auto choice =
            Zintra::Cloud::BackendChoice::Parse(server.BaseAddress(), TestSupport::ServerProcess::TITLE_ID);
        PlayFabManager::UseBackend(choice->Options([](const std::string& address) {
            return HttpTransportModule::MakeTransport(TestSupport::ModuleFolder(), address);
        }));
        launchOptions.deviceId = "desk-a";
    }
    // The backend is chosen for PlayFabManager as a whole and not for one game, so it is set
    // before any Launch() and cleared here; otherwise the next test would inherit this server's
    // address.
    ~FriendsGameTest() override { PlayFabManager::UseBackend({}); }

    Zintra::FriendsScreens& Friends() { return game->Screens()->Friends(); }
    // Reads the rows of the first tab in their displayed order. The row for adding a friend is
    // among them, so a player without friends still gets one name.
    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        auto* list = Friends().FriendListPanel();
        for (const auto& row : list->GetListView(list->GetTabPanel(0)->Name())->Items()) {
            names.push_back(row->LabelDict().at("FriendName")->text);
        }
        return names;
    }
    // The index counts rows as ListedNames() does, and at() throws if there is no such row. The
    // frames afterwards give the tapped row's panel time to open.
    void TapRow(size_t index) {
        auto* list = Friends().FriendListPanel();
        list->GetListView(list->GetTabPanel(0)->Name())
            ->Items()
            .at(index)
            ->Host()
            .GetComponent<Engine::Button>()
            ->Click();
        Frames(2);
    }
    // A missing label gives "(none)", so a comparison fails with readable text where indexing an
    // empty list would crash.
    std::string ShownText(PanelController& panel, const std::string& name) {
        auto labels = panel.GetTextLabelUI(name);
        return labels.empty() ? "(none)" : labels[0]->text;
    }
    bool BoxShowing(const std::string& name) { return ui->IsMessageBoxShowing(name); }
    // The text of the message box on top.
    std::string BoxText() {
        const auto& stack = ui->InUsePanelStack();
        // The top of the stack is its last element, so the walk goes backwards and passes over
        // panels that are not message boxes or are not showing.
        for (auto panel = stack.rbegin(); panel != stack.rend(); ++panel) {
            if (auto* box =
                    dynamic_cast<Orvalis::UserInterface::PanelSystem::MessageBoxPanelController*>(*panel);
                box != nullptr && box->IsShowing()) {
                return ShownText(*box, "MessageText");
            }
        }
        return "(no box)";
    }
    // Goes through the panels as a player would: open the list, tap its last row, type the code,
    // press the button and wait for the answer. With Bee listed, the names are "Bee" and "+ Add A
    // Friend", so row 1 is tapped.
    void AddByCode(const std::string& code) {
        Friends().OnShowFriendList(nullptr, nullptr);
        Frames(2);
        TapRow(ListedNames().size() - 1);
        ASSERT_TRUE(Friends().AddFriendPanel()->IsShowing());
        Friends().AddFriendPanel()->SetInputFieldText("FriendCodeInputField", code);
        Tap("AddButton");
        Settle();
    }
    // Closes whatever is on top of the stack, not only message boxes. The frames after each close
    // let the panel leave the stack before the next one is read, and the limit of four keeps a
    // panel that stays open from holding the loop forever.
    void CloseBoxes() {
        for (int i = 0; i < 4 && !ui->InUsePanelStack().empty(); ++i) {
            ui->InUsePanelStack().back()->ClosePanel(false);
            Frames(60);
        }
    }

    TestSupport::ServerProcess server;
};

TEST_F(FriendsGameTest, AFriendAddedByCodeEarnsTheRewardOnceAndTwoTapsRemoveThem) {
    // Bee has to exist on the server before her code can be added, and her constructor returns
    // only once she does.
    OtherPlayer bee(server.BaseAddress(), "desk-b", "Bee");
    Launch();
    Settle();
    ASSERT_TRUE(game->PlayFab()->IsLoggedIn());
    // The friend code is the player's backend id, which is known only after the login has settled.
    const std::string ownCode = game->PlayFab()->GetPlayFabPreferences()->CurrentPlayerPlayFabId;
    // Later checks compare against this starting balance, so they hold whatever a new player
    // begins with.
    const std::int64_t pointsBefore = game->Preferences()->gameCurrencyPreferences.Coins();

    // Written at login, so a script can read it before the list is opened.
    EXPECT_EQ(ShownText(*Friends().FriendListPanel(), "PlayersFriendCode"), ownCode);
    Friends().OnShowFriendList(nullptr, nullptr);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"+ Add A Friend"});
    CloseBoxes();

    // The spaces check that a code copied with blanks around it still finds the player.
    AddByCode(" " + bee.id + " ");
    EXPECT_TRUE(BoxShowing("AddFriendSuccessMessageBox"));
    EXPECT_EQ(game->Preferences()->gameCurrencyPreferences.Coins(), pointsBefore + 250);
    auto* reward = game->Screens()->quibPointsRewardNotificationRegisteredPanel;
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->IsShowing());
    EXPECT_EQ(ShownText(*reward, "RewardPointsText"), "250 Quib Points");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Bee", "+ Add A Friend"}));
    // The other player, added, has no friend until they add the player themselves.
    EXPECT_TRUE(bee.FriendIds().empty());
    CloseBoxes();

    struct Refusal {
        std::string code;
        const char* text;
    };
    // Bee is still a friend at this point, which the first refusal depends on, so this loop has to
    // come before her removal. The code made only of spaces is empty once trimmed and gets the
    // general message.
    for (const Refusal& refusal :
         {Refusal{bee.id, "This player is already your friend."},
          Refusal{ownCode, "This is your own friend code. Ask your friend for theirs."},
          Refusal{"0000000000000000",
                  "No player has this friend code. Please verify the friend code and try again."},
          Refusal{"   ", "Unabled to add friend. Please verify the friend code and try again."}}) {
        AddByCode(refusal.code);
        EXPECT_EQ(BoxText(), refusal.text) << refusal.code;
        CloseBoxes();
    }
    EXPECT_EQ(game->Preferences()->gameCurrencyPreferences.Coins(), pointsBefore + 250);

    // The friend's profile, from the list: two taps remove them.
    Friends().OnShowFriendList(nullptr, nullptr);
    // Friends come before the add row, so row 0 is Bee, the only friend.
    TapRow(0);
    PanelController& profile = Friends().ProfilePanel()->Panel();
    ASSERT_TRUE(profile.IsShowing());
    EXPECT_EQ(ShownText(profile, "PlayerNameText"), bee.id) << "names are off by default";
    EXPECT_EQ(ShownText(profile, "FriendCodeText"), bee.id);
    // The first tap only changes the label to ask for confirmation; the second sends the removal,
    // whose answer must arrive before the list is read.
    Tap("AddRemoveFriendButton");
    EXPECT_EQ(ShownText(profile, "AddRemoveButtonText"), "Confirm Removal");
    Tap("AddRemoveFriendButton");
    Settle();
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"+ Add A Friend"});
    EXPECT_TRUE(game->PlayFab()->GetPlayFabPreferences()->FriendList.empty());

    // Added again later: no second reward.
    CloseBoxes();
    AddByCode(bee.id);
    EXPECT_TRUE(BoxShowing("AddFriendSuccessMessageBox"));
    // The record of rewarded ids outlives the friendship, so Bee's id still counts as paid after
    // she was removed.
    EXPECT_EQ(game->Preferences()->gameCurrencyPreferences.Coins(), pointsBefore + 250);
}

// The desktop's clipboard, as far as the game can tell.
class RecordingClipboard : public Engine::Clipboard {
public:
    // The game takes ownership of the clipboard, so the copied texts go into a vector that the
    // test keeps and can read afterwards.
    explicit RecordingClipboard(std::vector<std::string>& copied) : copied(copied) {}
    bool SetText(const std::string& text) override {
        copied.push_back(text);
        // Reports the copy as done; the test then expects the button's label to read "COPIED".
        return true;
    }

private:
    std::vector<std::string>& copied;
};

TEST_F(FriendsGameTest, TheFriendCodeIsCopiedWhereThePlatformHasAClipboard) {
    Launch();
    Settle();
    Friends().OnShowFriendList(nullptr, nullptr);
    Frames(2);
    // The button is part of the panel with or without a clipboard and is only switched off, so the
    // check is on its active state and not on its presence.
    auto* copyButton =
        Friends().FriendListPanel()->Owner().FindDescendant(Zintra::FriendsScreens::COPY_CODE_BUTTON);
    ASSERT_NE(copyButton, nullptr);
    EXPECT_FALSE(copyButton->ActiveSelf()) << "no clipboard, no button";

    std::vector<std::string> copied;
    // Handed over before the second Launch(), because the game receives its clipboard when it
    // starts.
    launchClipboard = std::make_unique<RecordingClipboard>(copied);
    Launch();
    Settle();
    const std::string ownCode = game->PlayFab()->GetPlayFabPreferences()->CurrentPlayerPlayFabId;
    Friends().OnShowFriendList(nullptr, nullptr);
    Frames(2);
    // Looked up again after the second launch, since the panels found earlier belong to the first
    // game.
    PanelController& list = *Friends().FriendListPanel();
    EXPECT_TRUE(list.Owner().FindDescendant(Zintra::FriendsScreens::COPY_CODE_BUTTON)->ActiveSelf());
    Tap(Zintra::FriendsScreens::COPY_CODE_BUTTON);
    EXPECT_EQ(copied, std::vector<std::string>{ownCode});
    EXPECT_EQ(ShownText(list, Zintra::FriendsScreens::COPY_CODE_LABEL), "COPIED");
    // Opened again, the button offers to copy once more.
    CloseBoxes();
    Friends().OnShowFriendList(nullptr, nullptr);
    EXPECT_EQ(ShownText(list, Zintra::FriendsScreens::COPY_CODE_LABEL), "COPY");
}

TEST_F(FriendsGameTest, TheOwnProfileHasNoAddOrRemoveButton) {
    Launch();
    Settle();
    const std::string ownCode = game->PlayFab()->GetPlayFabPreferences()->CurrentPlayerPlayFabId;
    // Players are not on their own friend list, so there is no row to tap and the id goes straight
    // to the controller's handler.
    game->OnPlayerSelectedFromListEvent(ownCode);
    Settle();
    PanelController& profile = Friends().ProfilePanel()->Panel();
    ASSERT_TRUE(profile.IsShowing());
    EXPECT_FALSE(profile.Owner().FindDescendant("AddRemoveFriendButton")->ActiveSelf());
}

} // namespace
