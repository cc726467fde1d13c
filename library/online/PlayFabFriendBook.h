#pragma once

#include "library/online/FriendModels.h"
#include "library/online/PlayFabError.h"
#include "library/online/PlayFabFriend.h"
#include "library/online/ProfileModels.h"

#include <map>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

class PlayFabCachePreferences;

// Why the player's addition of a friend did not go through.
enum class FriendAddFailure { NotAdded, UnknownCode, OwnCode, AlreadyFriend };

// The friends in the cache, kept local-first: an addition or removal counts at once and the
// backend's answers confirm it later; a downloaded friend list is reconciled with the local
// entries, a fresh local change winning for ten minutes over a list that does not show it yet.
// It neither sends nor saves: it marks the cache modified and each call says what comes next.
class PlayFabFriendBook {
public:
    static constexpr double MINUTES_TO_CONSIDER_FRIEND_LIST_CORRECT = 10.0;
    static constexpr double EMPTY_FRIEND_LIST_REFRESH_HOURS = 24.0;
    static constexpr double FRIEND_LIST_REFRESH_HOURS = 168.0;

    enum class AddStart { OwnCode, AlreadyFriend, SendAgain, SendNew };
    enum class Outcome { Nothing, Waiting, Confirmed, Failed };

    struct Answer {
        Outcome outcome = Outcome::Nothing;
        // The friend confirmed (the last one when several were).
        std::string friendId;
        std::vector<std::string> profilesToRequest;
        // The answers do not settle it: download the friend list soon.
        bool friendListNeeded = false;
        // Why an addition failed.
        FriendAddFailure failure = FriendAddFailure::NotAdded;
    };

    struct ListReconciliation {
        bool changed = false;
        // A local change inside its window is not on the list yet: download again.
        bool fetchAgain = false;
    };

    explicit PlayFabFriendBook(PlayFabCachePreferences& cache);

    // The player's own code and a confirmed friend are refused; a pending friend is sent again;
    // anyone else becomes pending.
    AddStart StartAddingFriend(const std::string& friendId);
    Answer OnAddFriendAnswered(const std::string& friendId, bool created);
    Answer OnAddFriendFailed(PlayFabErrorCode error);

    // The friend leaves the list and the friend boards at once, pending until confirmed.
    void RemoveFriendLocally(const std::string& friendId);
    Answer OnRemoveFriendAnswered(const std::string& friendId);
    Answer OnRemoveFriendFailed(PlayFabErrorCode error);

    // An answer without a list changes nothing.
    ListReconciliation OnFriendListReceived(const GetFriendsListResult& result);
    // After more than 24 hours with no friends, 168 with some.
    [[nodiscard]] bool AutomaticDownloadDue() const;

    // Stores the profile for this run and updates the friend it belongs to; whether it was a friend.
    bool OnProfileReceived(const PlayerProfileModel& profile);
    // The profile downloaded in this run, by id in any case; null when none.
    [[nodiscard]] const PlayFabFriend* GetCachedPlayerProfile(const std::string& playFabId) const;

    [[nodiscard]] int PendingFriendAddError() const { return pendingFriendAddError; }
    [[nodiscard]] int PendingFriendDeleteError() const { return pendingFriendDeleteError; }

private:
    // Every pending entry of the list confirmed now, the last one named.
    Answer ConfirmEveryPending(std::vector<PlayFabFriend>& list);

    PlayFabCachePreferences& cache;
    int pendingFriendAddError = 0;
    int pendingFriendDeleteError = 0;
    std::map<std::string, PlayFabFriend> DownloadedProfiles;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
