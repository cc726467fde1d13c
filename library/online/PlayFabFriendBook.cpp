/*
 * Applies friend additions, removals and downloaded lists to the cached lists, where Verified
 * being false marks a change the backend has not confirmed yet. A change is written locally first;
 * the matching answer method then confirms it, drops it or leaves it pending. Failure answers
 * carry an error code but no friend id, so they are counted against the entries still pending.
 * Reconciling a downloaded list leaves pending entries alone and weighs confirmed ones by how long
 * ago they were confirmed.
 */
#include "library/online/PlayFabFriendBook.h"

#include "library/online/PlayFabCachePreferences.h"
#include "library/util/DateTimeTools.h"
#include "library/util/TextTools.h"

#include <set>

namespace Orvalis::Cloud::PlayfabIntegration {

using Utilities::DateTimeTools;
using Utilities::UpperCase;

namespace {
// The limit itself is inside: a change confirmed exactly 10 minutes ago still wins over the list.
bool InsideWindow(const PlayFabFriend& entry) {
    return DateTimeTools::GetMinutesSince(entry.VerifiedDateTimeBinary) <=
           PlayFabFriendBook::MINUTES_TO_CONSIDER_FRIEND_LIST_CORRECT;
}

void Confirm(PlayFabFriend& entry) {
    entry.Verified = true;
    entry.VerifiedDateTimeBinary = DateTimeTools::NowBinary();
}
} // namespace

PlayFabFriendBook::PlayFabFriendBook(PlayFabCachePreferences& cache) : cache(cache) {}

PlayFabFriendBook::AddStart PlayFabFriendBook::StartAddingFriend(const std::string& friendId) {
    // Ids are compared in upper case, so typing one's own code in lower case is still caught.
    if (UpperCase(friendId) == UpperCase(cache.CurrentPlayerPlayFabId)) {
        return AddStart::OwnCode;
    }
    if (const PlayFabFriend* entry = cache.GetFriend(friendId)) {
        return entry->Verified ? AddStart::AlreadyFriend : AddStart::SendAgain;
    }
    cache.FriendList.push_back(PlayFabFriend::FromId(friendId));
    cache.IsModified = true;
    return AddStart::SendNew;
}

PlayFabFriendBook::Answer PlayFabFriendBook::OnAddFriendAnswered(const std::string& friendId, bool created) {
    if (!created) {
        return {Outcome::Failed, {}, {}, false, FriendAddFailure::NotAdded};
    }
    PlayFabFriend* entry = cache.GetFriend(friendId);
    if (entry == nullptr) {
        return {};
    }
    // Counts a friend once: a repeated answer finds the entry already verified, and a friend in
    // the deleted list was there before. This must run before Confirm, which sets the flag it
    // tests.
    if (!entry->Verified && !cache.IsFriendInDeletedList(friendId)) {
        ++cache.totalFriendsAdded;
    }
    Confirm(*entry);
    cache.IsModified = true;
    return {Outcome::Confirmed, entry->PlayFabId, {entry->PlayFabId}, false};
}

PlayFabFriendBook::Answer PlayFabFriendBook::OnAddFriendFailed(PlayFabErrorCode error) {
    if (error != PlayFabErrorCode::UsersAlreadyFriends) {
        // The error does not say which addition it belongs to, so every pending one is given up.
        cache.RemoveAllUnverifiedFriends();
        cache.IsModified = true;
        // No addition is pending any more, so none of the answers counted so far is still owed.
        pendingFriendAddError = 0;
        return {Outcome::Failed,
                {},
                {},
                false,
                error == PlayFabErrorCode::AccountNotFound ? FriendAddFailure::UnknownCode
                                                           : FriendAddFailure::NotAdded};
    }
    // With three additions pending, the first two "already friends" answers give 1 < 3 and 2 < 3
    // and wait; the third reaches 3 and confirms all of them. If another addition is confirmed
    // meanwhile, the pending count falls to 2 and two such answers are enough.
    ++pendingFriendAddError;
    // At least: answers counted for entries that have since gone must not hold up the rest.
    if (pendingFriendAddError < cache.GetUnverifiedFriendCount()) {
        return {Outcome::Waiting, {}, {}, true};
    }
    pendingFriendAddError = 0;
    Answer answer = ConfirmEveryPending(cache.FriendList);
    if (answer.profilesToRequest.empty()) {
        // Nothing was pending: nobody to announce.
        answer.outcome = Outcome::Nothing;
    }
    return answer;
}

void PlayFabFriendBook::RemoveFriendLocally(const std::string& friendId) {
    cache.DeleteFriend(friendId, false);
    // A friend added again after an earlier removal keeps that old entry in the deleted list, and
    // it is the one kept there: marked again, it carries this removal until it is confirmed.
    cache.DeleteFriend(friendId, false);
    // The friend boards are cached separately from the friend list, so the friend has to be taken
    // out of them as well.
    cache.RemovePlayerFromFriendLeaderboards(friendId);
    cache.IsModified = true;
}

PlayFabFriendBook::Answer PlayFabFriendBook::OnRemoveFriendAnswered(const std::string& friendId) {
    if (cache.IsFriendInList(friendId)) {
        cache.DeleteFriend(friendId, true);
    } else if (PlayFabFriend* removed = cache.GetDeletedFriend(friendId)) {
        // The removed entry stays in the deleted list, now with a fresh time, so a list downloaded
        // within the window cannot bring the friend back.
        Confirm(*removed);
    } else {
        return {};
    }
    cache.IsModified = true;
    return {Outcome::Confirmed, UpperCase(friendId), {}, false};
}

PlayFabFriendBook::Answer PlayFabFriendBook::OnRemoveFriendFailed(PlayFabErrorCode error) {
    if (error != PlayFabErrorCode::UserNotFriend) {
        // Stays pending; the next login sends it again.
        return {};
    }
    ++pendingFriendDeleteError;
    // Same counting as for additions: with two removals pending, the first answer waits and the
    // second confirms both.
    if (pendingFriendDeleteError < cache.GetUnverifiedDeletedFriendCount()) {
        return {Outcome::Waiting, {}, {}, false};
    }
    pendingFriendDeleteError = 0;
    return ConfirmEveryPending(cache.DeletedFriendList);
}

PlayFabFriendBook::Answer PlayFabFriendBook::ConfirmEveryPending(std::vector<PlayFabFriend>& list) {
    Answer answer{Outcome::Confirmed, {}, {}, false};
    for (PlayFabFriend& entry : list) {
        if (!entry.Verified) {
            Confirm(entry);
            // Overwritten at each pending entry, which leaves the last one named.
            answer.friendId = entry.PlayFabId;
            answer.profilesToRequest.push_back(entry.PlayFabId);
        }
    }
    cache.IsModified = true;
    return answer;
}

PlayFabFriendBook::ListReconciliation
PlayFabFriendBook::OnFriendListReceived(const GetFriendsListResult& result) {
    ListReconciliation outcome;
    if (!result.Friends) {
        return outcome;
    }
    std::set<std::string> listed;
    std::vector<const FriendInfo*> backendFriends;
    for (const FriendInfo& info : *result.Friends) {
        // A friend listed twice, even in different case, is taken once; the first occurrence
        // counts.
        if (listed.insert(UpperCase(info.FriendPlayFabId)).second) {
            // Points into result, which outlives this call; the pointers must not be kept beyond
            // it.
            backendFriends.push_back(&info);
        }
    }
    std::erase_if(cache.FriendList, [&](const PlayFabFriend& entry) {
        if (!entry.Verified || listed.contains(UpperCase(entry.PlayFabId))) {
            return false;
        }
        // A friend confirmed 4 minutes ago but absent from the list is kept and a new download
        // requested; one confirmed 11 minutes ago is dropped as no longer a friend.
        if (InsideWindow(entry)) {
            outcome.fetchAgain = true;
            return false;
        }
        outcome.changed = true;
        return true;
    });
    for (const FriendInfo* info : backendFriends) {
        const std::string& id = info->FriendPlayFabId;
        if (PlayFabFriend* entry = cache.GetFriend(id)) {
            // A pending entry is not touched here: its own answer has to confirm it.
            if (entry->Verified && entry->UpdateWithProfile(info->Profile)) {
                outcome.changed = true;
            }
            continue;
        }
        outcome.changed = true;
        // A removal still pending stands, one confirmed within the window stands but asks for
        // another download, and an older one gives way to the backend's list.
        if (const PlayFabFriend* removed = cache.GetDeletedFriend(id)) {
            if (!removed->Verified) {
                continue;
            }
            if (InsideWindow(*removed)) {
                outcome.fetchAgain = true;
            } else {
                cache.UndeleteFriend(id);
            }
            continue;
        }
        cache.FriendList.push_back(PlayFabFriend::FromFriendInfo(*info));
    }
    cache.UpdateLastFriendListUpdateCheckToNow();
    // The time of the download is kept too, so the download rule holds across runs.
    cache.IsModified = true;
    return outcome;
}

bool PlayFabFriendBook::AutomaticDownloadDue() const {
    const double hours =
        cache.FriendList.empty() ? EMPTY_FRIEND_LIST_REFRESH_HOURS : FRIEND_LIST_REFRESH_HOURS;
    // Strictly more: with friends cached, exactly 168 hours is not due yet.
    return DateTimeTools::GetHoursSince(cache.lastFriendListUpdateCheck) > hours;
}

bool PlayFabFriendBook::OnProfileReceived(const PlayerProfileModel& profile) {
    const std::string id = UpperCase(profile.PlayerId);
    if (PlayFabFriend* entry = cache.GetFriend(profile.PlayerId)) {
        entry->UpdateWithProfile(profile);
        cache.IsModified = true;
        // Copied after the update, so the stored profile also has whatever the friend entry knew
        // and the download left out.
        DownloadedProfiles.insert_or_assign(id, *entry);
        return true;
    }
    DownloadedProfiles.insert_or_assign(id, PlayFabFriend::FromProfile(profile));
    return false;
}

const PlayFabFriend* PlayFabFriendBook::GetCachedPlayerProfile(const std::string& playFabId) const {
    // Keys are stored in upper case, so the lookup must convert too. The returned pointer stays
    // valid as later profiles are added, but a new download of the same id changes what it points
    // to.
    const auto found = DownloadedProfiles.find(UpperCase(playFabId));
    return found == DownloadedProfiles.end() ? nullptr : &found->second;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
