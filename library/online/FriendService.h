#pragma once

#include "library/online/FriendListRetrySchedule.h"
#include "library/online/PlayFabFriendBook.h"

#include <functional>
#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {

class PlayFabCachePreferences;
class PlayFabClient;
struct PlayFabError;

// Friends and other players' profiles for the backend manager: sends additions and removals
// (a removal is kept while logged out and sent at the next login), downloads the friend list
// after login, on demand and while a reconciliation asks for it, and downloads profiles. The
// bookkeeping is the friend book's; this class talks to the backend and tells its host.
class FriendService {
public:
    // What the service needs from its manager, and the manager's events it raises.
    struct Host {
        std::function<bool()> isLoggedIn;
        // Seconds since the application started, unaffected by pausing.
        std::function<double()> realtime;
        // Saves the cache when it was marked modified.
        std::function<void()> saveCache;
        std::function<double()> leaderboardRefreshHours;
        std::function<void(const std::string&)> addFriendSucceeded;
        std::function<void(FriendAddFailure)> addFriendFailed;
        std::function<void(const std::string&)> removeFriendSucceeded;
        std::function<void()> friendListUpdated;
        std::function<void()> leaderboardUpdated;
        // Queues every board to be requested again, so friends' rows follow a change.
        std::function<void()> updateAllLeaderboards;
        std::function<void(const std::string&)> friendProfileUpdated;
        std::function<void(const std::string&)> playerDownloadedProfileUpdated;
    };

    FriendService(PlayFabClient& client, PlayFabCachePreferences& cache, Host host);

    void AddFriend(const std::string& friendId);
    void RemoveFriend(const std::string& friendId);
    // After a login: every pending addition and removal goes again, then the list if it is due.
    void OnLoggedIn();
    void RefreshFriendsListIfRequired(bool forceRefresh, bool resetRefreshParameters);
    // At most every LeaderboardRefreshHours; called whenever the friends list is opened.
    void OnDemandFriendListRefresh();
    void RequestDelayedFriendListUpdate();
    // One pass of the manager's frame routine.
    void RetryStep();
    void RequestPlayerProfileDetailsFromServer(const std::string& playFabId);
    [[nodiscard]] const PlayFabFriend* GetCachedPlayerProfile(const std::string& playFabId) const {
        return book.GetCachedPlayerProfile(playFabId);
    }

    // Whether a friend-list retry is due within that many seconds.
    [[nodiscard]] bool HasWorkWithin(double seconds) const;
    [[nodiscard]] const PlayFabFriendBook& Book() const { return book; }
    [[nodiscard]] const FriendListRetrySchedule& Retries() const { return retries; }

private:
    void SendAddFriend(const std::string& friendId);
    void SendRemoveFriend(const std::string& friendId);
    void SendFriendListRequest();
    void OnAddAnswer(const PlayFabFriendBook::Answer& answer, bool created);
    void OnRemoveAnswer(const PlayFabFriendBook::Answer& answer, bool listChanged);
    void RequestProfiles(const std::vector<std::string>& ids);
    [[nodiscard]] float Now() const { return static_cast<float>(host.realtime()); }

    PlayFabClient& client;
    PlayFabCachePreferences& cache;
    Host host;
    PlayFabFriendBook book;
    FriendListRetrySchedule retries;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
