// Friends through the manager against a real zintra-server on loopback: an addition by friend code
// confirmed by the backend, a friendship that runs one way, profiles, and a removal made while
// offline that goes out at the next login.

#include "library/online/OffTransport.h"
#include "library/online/PlayFabManager.h"
#include "library/online/http/HttpTransport.h"

#include "tests/common/ManagerScene.h"
#include "tests/common/ServerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using TestSupport::ManagerScene;
using TestSupport::ServerProcess;

// Each test gets its own server process and builds several devices against it. A device id stands
// for a player: two scenes with the same id log in as the same player, while a scene given no
// shared folder starts without the other's saved preferences.
class ServerBackedFriendsTest : public ::testing::Test {
protected:
    std::unique_ptr<ManagerScene> Device(const std::string& deviceId,
                                         const std::filesystem::path& folder = {}) {
        Engine::ApplicationOptions options;
        options.deviceId = deviceId;
        std::string address = server.BaseAddress();
        // The address is captured by value because the factory is handed to the scene and may run
        // after this function's local is gone.
        return std::make_unique<ManagerScene>([address] { return std::make_unique<HttpTransport>(address); },
                                              options, folder);
    }
    // EXPECT is used here since the ASSERT macros return without a value and so cannot be used in
    // a function that returns the player id.
    static std::string LogIn(ManagerScene& world) {
        world.manager->LoginWithDeviceId(true, true);
        EXPECT_TRUE(world.Settle());
        EXPECT_TRUE(world.manager->IsLoggedIn());
        return world.manager->GetPlayFabPreferences()->CurrentPlayerPlayFabId;
    }
    // Lists the friend ids held locally, with "?" appended to those the backend has not yet
    // confirmed, so one comparison checks both membership and state.
    static std::vector<std::string> Confirmed(ManagerScene& world) {
        std::vector<std::string> ids;
        for (const PlayFabFriend& entry : world.manager->GetPlayFabPreferences()->FriendList) {
            ids.push_back(entry.PlayFabId + (entry.Verified ? "" : "?"));
        }
        return ids;
    }
    static std::vector<std::string> QueuedBoards(ManagerScene& world) {
        std::vector<std::string> names;
        for (const auto& entry : world.manager->Leaderboards()->DelayedLeaderboardRefreshList().Entries()) {
            names.push_back(entry.LeaderboardName);
        }
        return names;
    }
    // The boards come from this dictionary. Tests that look at the queue fill it after login and
    // check that the queue is still empty, so later entries can only come from the step under
    // test.
    static void CountTwoBoards(ManagerScene& world) {
        world.manager->LeaderboardAggregationDictionary = {{"25PI", StatisticsAggregationMethod::Min},
                                                           {"PI", StatisticsAggregationMethod::Max}};
    }
    // A failed ASSERT in this helper leaves only the helper; the calling test carries on.
    static void DownloadFriendList(ManagerScene& world) {
        world.manager->RefreshFriendsListIfRequired(true, true);
        ASSERT_TRUE(world.Settle());
    }

    // The fixture outlives the locals of a test body, so every device is destroyed before the
    // server it talks to.
    ServerProcess server;
};

TEST_F(ServerBackedFriendsTest, AFriendAddedByCodeIsConfirmedAndTheFriendshipRunsOneWay) {
    auto a = Device("desk-a");
    auto b = Device("desk-b");
    LogIn(*a);
    const std::string bId = LogIn(*b);
    b->manager->UpdateUserProfileTitleDisplayName("Bee", true);
    ASSERT_TRUE(b->Settle());

    std::vector<std::string> added;
    std::vector<FriendAddFailure> failed;
    auto onAdded = a->manager->OnAddFriendSuccessEvent.Subscribe(
        [&](PlayFabManager*, const std::string& id) { added.push_back(id); });
    auto onFailed = a->manager->OnAddFriendFailEvent.Subscribe(
        [&](PlayFabManager*, const FriendAddFailure& failure) { failed.push_back(failure); });
    CountTwoBoards(*a);
    ASSERT_TRUE(QueuedBoards(*a).empty());
    a->manager->AddFriend(bId);
    // This is checked before Settle: the friend is listed at once, still marked "?", and loses the
    // mark only when the backend's answer has been handled.
    EXPECT_EQ(Confirmed(*a), std::vector<std::string>{bId + "?"});
    ASSERT_TRUE(a->Settle());
    EXPECT_EQ(added, std::vector<std::string>{bId});
    // The new friend's rows come with the boards, so every board is asked for again.
    EXPECT_EQ(QueuedBoards(*a), (std::vector<std::string>{"25PI", "PI"}));
    EXPECT_EQ(Confirmed(*a), std::vector<std::string>{bId});
    EXPECT_EQ(a->manager->GetPlayFabPreferences()->totalFriendsAdded, 1);
    // The profile asked for on confirmation names the friend.
    ASSERT_NE(a->manager->GetCachedPlayerProfile(bId), nullptr);
    EXPECT_EQ(a->manager->GetCachedPlayerProfile(bId)->DisplayName, "Bee");
    EXPECT_EQ(a->manager->GetPlayFabPreferences()->FriendList[0].DisplayName, "Bee");

    // Adding again, adding oneself and an unknown code are refused, each for its reason.
    a->manager->AddFriend(bId);
    a->manager->AddFriend(a->manager->GetPlayFabPreferences()->CurrentPlayerPlayFabId);
    a->manager->AddFriend("0000000000000000");
    ASSERT_TRUE(a->Settle());
    // The three refusals are compared in call order. The first two ids are known on the device, a
    // friend already listed and the player's own id, while the last one is an id no player here
    // has.
    EXPECT_EQ(failed,
              (std::vector<FriendAddFailure>{FriendAddFailure::AlreadyFriend, FriendAddFailure::OwnCode,
                                             FriendAddFailure::UnknownCode}));
    EXPECT_EQ(Confirmed(*a), std::vector<std::string>{bId});

    // The backend keeps the friendship only for the player who added it, so the list downloaded by
    // the other side stays empty.
    DownloadFriendList(*b);
    EXPECT_TRUE(Confirmed(*b).empty());
}

TEST_F(ServerBackedFriendsTest, ARemovalMadeOfflineIsSentAtTheNextLogin) {
    TestSupport::TempDirectory folder;
    std::string bId;
    {
        auto b = Device("desk-b");
        bId = LogIn(*b);
        // Only this device gets the folder, because its friend list must survive the end of the
        // block. The block also destroys the manager before another one opens the same folder.
        auto a = Device("desk-a", folder.Path());
        LogIn(*a);
        a->manager->AddFriend(bId);
        ASSERT_TRUE(a->Settle());
        ASSERT_EQ(Confirmed(*a), std::vector<std::string>{bId});
    }
    {
        Engine::ApplicationOptions options;
        options.deviceId = "desk-a";
        ManagerScene offline([] { return std::make_unique<OffTransport>(); }, options, folder.Path());
        // With no login and no backend, the removal still takes effect locally. The friend leaves
        // the list and is kept as an unverified deletion, which is what a later login reads in
        // order to send it.
        offline.manager->RemoveFriend(bId);
        EXPECT_TRUE(Confirmed(offline).empty());
        ASSERT_NE(offline.manager->GetPlayFabPreferences()->FindFirstUnverifiedDeletedFriend(), nullptr);
    }
    auto a = Device("desk-a", folder.Path());
    int removed = 0;
    // The subscription comes before LogIn because the pending removal is sent and answered while
    // the login settles; a later one would miss the event.
    auto onRemoved = a->manager->OnRemoveFriendSuccessEvent.Subscribe(
        [&](PlayFabManager*, const std::string&) { ++removed; });
    LogIn(*a);
    EXPECT_EQ(removed, 1);
    // The pending record is cleared once the backend has confirmed, so the next login does not
    // send the same removal again.
    EXPECT_EQ(a->manager->GetPlayFabPreferences()->FindFirstUnverifiedDeletedFriend(), nullptr);
    // Gone on the backend too: a fresh install of the same player finds no friend there.
    auto reinstalled = Device("desk-a");
    LogIn(*reinstalled);
    DownloadFriendList(*reinstalled);
    EXPECT_TRUE(Confirmed(*reinstalled).empty());
}

TEST_F(ServerBackedFriendsTest, AFriendListFoundOnTheBackendFillsANewInstall) {
    auto b = Device("desk-b");
    const std::string bId = LogIn(*b);
    auto a = Device("desk-a");
    LogIn(*a);
    a->manager->AddFriend(bId);
    ASSERT_TRUE(a->Settle());

    // The cache file lost: the login's automatic download brings the friend back, confirmed.
    auto reinstalled = Device("desk-a");
    LogIn(*reinstalled);
    ASSERT_EQ(Confirmed(*reinstalled), std::vector<std::string>{bId});
    // The entry counts as verified, but its time stays 0 because this install did not confirm the
    // friend itself; it only found it in the downloaded list.
    EXPECT_EQ(reinstalled->manager->GetPlayFabPreferences()->FriendList[0].VerifiedDateTimeBinary, 0);
}

TEST_F(ServerBackedFriendsTest, AFriendJustConfirmedButMissingFromTheListStaysAndTheBoardsAreAskedForAgain) {
    auto b = Device("desk-b");
    const std::string bId = LogIn(*b);
    auto phone = Device("desk-a");
    LogIn(*phone);
    phone->manager->AddFriend(bId);
    ASSERT_TRUE(phone->Settle());

    // The same player removes the friend on another install a moment later.
    auto tablet = Device("desk-a");
    // This login downloads the friend list, so the second install knows the friend and can remove
    // it without adding it first.
    LogIn(*tablet);
    ASSERT_EQ(Confirmed(*tablet), std::vector<std::string>{bId});
    tablet->manager->RemoveFriend(bId);
    ASSERT_TRUE(tablet->Settle());

    CountTwoBoards(*phone);
    ASSERT_TRUE(QueuedBoards(*phone).empty());
    // The backend's list no longer holds the friend, while the phone confirmed it only moments
    // ago. The phone cannot tell a removal elsewhere from a list that lags behind its own
    // addition.
    DownloadFriendList(*phone);
    EXPECT_EQ(Confirmed(*phone), std::vector<std::string>{bId}) << "confirmed inside the window";
    // Keeping the friend is provisional: the update stays marked as required, so the list is asked
    // for again and a later download can settle the matter.
    EXPECT_TRUE(phone->manager->Friends()->Retries().FriendListUpdateRequired());
    EXPECT_EQ(QueuedBoards(*phone), (std::vector<std::string>{"25PI", "PI"}));
}

} // namespace
