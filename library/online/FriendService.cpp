/*
 * Connects the friend book, which decides what each change and answer means, with the backend
 * client and the host's events. Additions and removals go through the book first and then to the
 * client; the answer returns through the book as an outcome, and that outcome selects the host
 * calls. The retry schedule only says when a list download is due, and RetryStep here sends it.
 * The callbacks given to the client hold this, so the service must still exist when they run.
 */
#include "library/online/FriendService.h"

#include "engine/Log.h"
#include "library/online/PlayFabCachePreferences.h"
#include "library/online/PlayFabClient.h"

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {
PlayerProfileViewConstraints NameAndLocation() {
    PlayerProfileViewConstraints constraints;
    constraints.ShowDisplayName = true;
    constraints.ShowLocations = true;
    return constraints;
}

void LogRequestError(const PlayFabError& error) {
    Engine::Log::Error("PlayFabManager:  Request error: " + error.ErrorMessage);
}
} // namespace

FriendService::FriendService(PlayFabClient& client, PlayFabCachePreferences& cache, Host host)
    : client(client), cache(cache), host(std::move(host)), book(cache) {}

// Logged out, this does nothing: the book is not touched and no failure is raised. Otherwise the
// book sorts the id into a refusal, which is reported without a request, or a new or repeated
// send.
void FriendService::AddFriend(const std::string& friendId) {
    if (!host.isLoggedIn()) {
        return;
    }
    switch (book.StartAddingFriend(friendId)) {
    case PlayFabFriendBook::AddStart::OwnCode:
        host.addFriendFailed(FriendAddFailure::OwnCode);
        return;
    case PlayFabFriendBook::AddStart::AlreadyFriend:
        host.addFriendFailed(FriendAddFailure::AlreadyFriend);
        return;
    case PlayFabFriendBook::AddStart::SendNew:
        // Saved before the request goes out, so a new addition does not depend on the answer
        // arriving; a repeated send skips this.
        host.saveCache();
        break;
    case PlayFabFriendBook::AddStart::SendAgain:
        break;
    }
    SendAddFriend(friendId);
}

void FriendService::SendAddFriend(const std::string& friendId) {
    AddFriendRequest request;
    request.FriendPlayFabId = friendId;
    // The success callback keeps its own copy of friendId, because the reference may lead into
    // OnLoggedIn's local list, which is gone when the answer comes.
    client.AddFriend(
        request,
        [this, friendId](const AddFriendResult& result) {
            if (result.Created) {
                Engine::Log::Info("Playfab:  Friend successfully added.");
            }
            OnAddAnswer(book.OnAddFriendAnswered(friendId, result.Created), result.Created);
        },
        [this](const PlayFabError& error) {
            Engine::Log::Warning("PlayFabManager: friend not added. " + error.GenerateErrorReport());
            OnAddAnswer(book.OnAddFriendFailed(error.Error), false);
        });
}

// Ends an addition for both the success and the failure callback. created is false whenever the
// request failed, even if the book still reports Confirmed.
void FriendService::OnAddAnswer(const PlayFabFriendBook::Answer& answer, bool created) {
    switch (answer.outcome) {
    case PlayFabFriendBook::Outcome::Nothing:
        return;
    case PlayFabFriendBook::Outcome::Waiting:
        // No success or failure is raised while waiting. If the book wants the list, the retry
        // schedule starts over and a later RetryStep sends the download.
        if (answer.friendListNeeded) {
            RequestDelayedFriendListUpdate();
        }
        return;
    case PlayFabFriendBook::Outcome::Failed:
        host.saveCache();
        host.addFriendFailed(answer.failure);
        return;
    case PlayFabFriendBook::Outcome::Confirmed:
        host.saveCache();
        RequestProfiles(answer.profilesToRequest);
        host.addFriendSucceeded(answer.friendId);
        // Boards are requested again only when this call made the friendship, not when the backend
        // answered that nothing was created.
        if (created) {
            host.updateAllLeaderboards();
        }
        return;
    }
}

// The local removal and its events come first, so the player sees the change without waiting for
// the backend. removeFriendSucceeded follows only after an answer the book confirms.
void FriendService::RemoveFriend(const std::string& friendId) {
    book.RemoveFriendLocally(friendId);
    host.leaderboardUpdated();
    host.saveCache();
    host.friendListUpdated();
    if (host.isLoggedIn()) {
        SendRemoveFriend(friendId);
    }
}

void FriendService::SendRemoveFriend(const std::string& friendId) {
    RemoveFriendRequest request;
    request.FriendPlayFabId = friendId;
    client.RemoveFriend(
        request,
        [this, friendId](const RemoveFriendResult&) {
            OnRemoveAnswer(book.OnRemoveFriendAnswered(friendId), true);
        },
        [this](const PlayFabError& error) {
            Engine::Log::Warning("PlayFabManager: friend not removed. " + error.GenerateErrorReport());
            OnRemoveAnswer(book.OnRemoveFriendFailed(error.Error), false);
        });
}

// listChanged is false on the failure path: if the book confirms the removal there, it is saved
// and reported without friendListUpdated.
void FriendService::OnRemoveAnswer(const PlayFabFriendBook::Answer& answer, bool listChanged) {
    if (answer.outcome != PlayFabFriendBook::Outcome::Confirmed) {
        return;
    }
    host.saveCache();
    RequestProfiles(answer.profilesToRequest);
    if (listChanged) {
        host.friendListUpdated();
    }
    host.removeFriendSucceeded(answer.friendId);
}

void FriendService::OnLoggedIn() {
    // The ids are copied out before anything is sent, since AddFriend works through the book and
    // may change the cached lists, which would upset a loop running over them.
    std::vector<std::string> additions;
    std::vector<std::string> removals;
    for (const PlayFabFriend& entry : cache.FriendList) {
        if (!entry.Verified) {
            additions.push_back(entry.PlayFabId);
        }
    }
    for (const PlayFabFriend& entry : cache.DeletedFriendList) {
        if (!entry.Verified) {
            removals.push_back(entry.PlayFabId);
        }
    }
    for (const std::string& id : additions) {
        AddFriend(id);
    }
    // Only the request is repeated; going through RemoveFriend would run the local removal and its
    // events again.
    for (const std::string& id : removals) {
        SendRemoveFriend(id);
    }
    RefreshFriendsListIfRequired(false, true);
}

void FriendService::RefreshFriendsListIfRequired(bool forceRefresh, bool resetRefreshParameters) {
    // Forcing skips only the book's due check; a login is needed either way.
    if (!host.isLoggedIn() || (!forceRefresh && !book.AutomaticDownloadDue())) {
        return;
    }
    // RetryStep passes false because the schedule has already recorded that send. Recording it
    // here too would count it twice and set the doubled delay back to 0.5 s.
    if (resetRefreshParameters) {
        retries.OnRequestSent(Now());
    }
    SendFriendListRequest();
}

void FriendService::SendFriendListRequest() {
    Engine::Log::Info("Playfab: Requesting friend list update from PlayFab.");
    GetFriendsListRequest request;
    request.ProfileConstraints = NameAndLocation();
    client.GetFriendsList(
        request,
        [this](const GetFriendsListResult& result) {
            // The book reconciles first, as its result tells the schedule whether the list is
            // still wanted.
            const PlayFabFriendBook::ListReconciliation outcome = book.OnFriendListReceived(result);
            host.saveCache();
            retries.OnListReceived(outcome.fetchAgain, Now());
            host.friendListUpdated();
            if (outcome.fetchAgain) {
                host.updateAllLeaderboards();
            }
        },
        LogRequestError);
}

void FriendService::OnDemandFriendListRefresh() {
    // The limit itself still counts as too soon: with a refresh time of 1 hour, a call after
    // exactly 1 hour returns and one after 1.1 hours downloads.
    if (!host.isLoggedIn() ||
        cache.GetHoursSinceLastOnDemandFriendListUpdateCheck() <= host.leaderboardRefreshHours()) {
        return;
    }
    RefreshFriendsListIfRequired(true, true);
    // The time is set when the request is sent, not when it is answered, so opening the list again
    // meanwhile sends no second download.
    cache.UpdateLastOnDemandFriendListUpdateCheckToNow();
    // saveCache writes only a cache marked as modified, so the mark has to come before it.
    cache.IsModified = true;
    host.saveCache();
}

void FriendService::RequestDelayedFriendListUpdate() {
    Engine::Log::Info("Playfab:  Requesting delayed friend list update.");
    retries.RequestDelayedFriendListUpdate();
}

void FriendService::RetryStep() {
    if (retries.RetryStep(Now())) {
        RefreshFriendsListIfRequired(true, false);
    }
}

// With 0.3 s left until the next retry, 0.5 gives true and 0.1 gives false. A request in flight
// gives false, since RetryStep sends nothing until it is answered.
bool FriendService::HasWorkWithin(double seconds) const {
    return retries.FriendListUpdateRequired() && !retries.FriendListUpdateInProgress() &&
           retries.SecondsUntilNextRetry(Now()) <= seconds;
}

void FriendService::RequestProfiles(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        RequestPlayerProfileDetailsFromServer(id);
    }
}

void FriendService::RequestPlayerProfileDetailsFromServer(const std::string& playFabId) {
    if (!host.isLoggedIn()) {
        return;
    }
    GetPlayerProfileRequest request;
    request.PlayFabId = playFabId;
    request.ProfileConstraints = NameAndLocation();
    client.GetPlayerProfile(
        request,
        [this](const GetPlayerProfileResult& result) {
            if (!result.PlayerProfile) {
                return;
            }
            const std::string id = result.PlayerProfile->PlayerId;
            // The book's result decides whether the cache is saved and the friend events are
            // raised; playerDownloadedProfileUpdated below goes out for every profile received.
            if (book.OnProfileReceived(*result.PlayerProfile)) {
                host.saveCache();
                host.friendProfileUpdated(id);
                host.friendListUpdated();
            }
            host.playerDownloadedProfileUpdated(id);
        },
        LogRequestError);
}

} // namespace Orvalis::Cloud::PlayfabIntegration
