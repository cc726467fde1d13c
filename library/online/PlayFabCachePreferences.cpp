/*
 * Keeps the cached statistics, boards and friends in plain vectors and searches them linearly.
 * Statistics come in through the UpdateCached methods, which turn Min values positive, and
 * IsLeaderboardCurrent compares them with the player's rows on a board. A removed friend moves
 * from FriendList to DeletedFriendList and can move back, with Verified marking whether the change
 * is confirmed. OnPreSaveDataPreparation must run before the record is written and
 * OnLoadDataFromJSON after it is read, because the statistics are saved through a second list.
 */
#include "library/online/PlayFabCachePreferences.h"

#include "engine/Log.h"
#include "library/util/DateTimeTools.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Orvalis::Cloud::PlayfabIntegration {

using Utilities::DateTimeTools;

namespace {

// toupper is undefined for negative values, so each char passes through unsigned char first.
// "ab12" becomes "AB12".
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Both sides are put in upper case for the comparison, and the stored id keeps its own spelling.
// It returns an iterator because DeleteFriend and UndeleteFriend erase at that place; end() means
// no match.
std::vector<PlayFabFriend>::iterator FindById(std::vector<PlayFabFriend>& list,
                                              const std::string& playFabId) {
    std::string wanted = Upper(playFabId);
    return std::find_if(list.begin(), list.end(),
                        [&wanted](const PlayFabFriend& entry) { return Upper(entry.PlayFabId) == wanted; });
}

// The pointer leads into the vector itself, so it holds only until that list grows or loses
// entries.
PlayFabFriend* Found(std::vector<PlayFabFriend>& list, const std::string& playFabId) {
    auto found = FindById(list, playFabId);
    return found == list.end() ? nullptr : &*found;
}

int CountUnverified(const std::vector<PlayFabFriend>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const PlayFabFriend& entry) { return !entry.Verified; }));
}

// First means list order, which is the order in which entries were appended.
PlayFabFriend* FirstUnverified(std::vector<PlayFabFriend>& list) {
    auto found =
        std::find_if(list.begin(), list.end(), [](const PlayFabFriend& entry) { return !entry.Verified; });
    return found == list.end() ? nullptr : &*found;
}

} // namespace

Leaderboard* PlayFabCachePreferences::GetLeaderboard(const std::string& leaderboardName,
                                                     bool createIfMissing) {
    for (Leaderboard& board : Leaderboards) {
        if (board.LeaderboardName == leaderboardName) {
            return &board;
        }
    }
    if (!createIfMissing) {
        return nullptr;
    }
    Leaderboard board;
    board.LeaderboardName = leaderboardName;
    Leaderboards.push_back(std::move(board));
    return &Leaderboards.back();
}

// Compares the player's own rows with the cached statistic, in an order that matters: a missing
// board is out of date even when no statistic is cached. The lookup passes false so that asking
// does not add an empty board.
bool PlayFabCachePreferences::IsLeaderboardCurrent(const std::string& leaderboardName,
                                                   const StatAggregationDictionary& aggregation) {
    const Leaderboard* board = GetLeaderboard(leaderboardName, false);
    if (!board) {
        return false;
    }
    const LeaderboardEntry* global = board->GetCurrentPlayerGlobalLeaderboardEntry();
    const LeaderboardEntry* friends = board->GetCurrentPlayerFriendLeaderboardEntry();
    std::optional<int> cached = GetCachedStatistic(leaderboardName);
    // With no cached best there is nothing the board could fail to show, so missing player rows do
    // not matter here.
    if (!cached) {
        return true;
    }
    // Both the global and the friend row are needed; one alone leaves the board out of date.
    if (!global || !friends) {
        return false;
    }
    auto method = aggregation.find(leaderboardName);
    // Without a method it is unknown whether lower or higher is better, so the board counts as
    // current and the error is logged.
    if (method == aggregation.end()) {
        Engine::Log::Error(
            "PlayFabCachePreferences:  Leaderboard name not found in Statistics Aggregation Dictionary!");
        return true;
    }
    // Rows and cached value are both in positive form. For Min with 4200 cached, rows of 4200 and
    // 4100 are current, while 4300 in either is not. For Max with 50 cached, a row of 40 is out of
    // date.
    switch (method->second) {
    case StatisticsAggregationMethod::Min:
        return global->statValue <= *cached && friends->statValue <= *cached;
    case StatisticsAggregationMethod::Max:
        return global->statValue >= *cached && friends->statValue >= *cached;
    default:
        return true;
    }
}

double PlayFabCachePreferences::GetHoursSinceLastProfileUpdate() const {
    // The stamps are the raw numbers that NowBinary returned, so they are read back through
    // DateTimeTools and not subtracted directly.
    return DateTimeTools::GetHoursSince(lastProfileUpdate);
}
double PlayFabCachePreferences::GetHoursSinceLastCacheUpdate() const {
    return DateTimeTools::GetHoursSince(lastCacheUpdate);
}
double PlayFabCachePreferences::GetHoursSinceLastOnDemandLeaderboardRequest() const {
    return DateTimeTools::GetHoursSince(lastOnDemandLeaderboardRequestTime);
}
double PlayFabCachePreferences::GetHoursSinceLastOnDemandFriendListUpdateCheck() const {
    return DateTimeTools::GetHoursSince(lastOnDemandFriendListUpdateCheck);
}
void PlayFabCachePreferences::UpdateLastCacheUpdateToNow() {
    lastCacheUpdate = DateTimeTools::NowBinary();
}
void PlayFabCachePreferences::UpdateLastProfileUpdateToNow() {
    lastProfileUpdate = DateTimeTools::NowBinary();
}
void PlayFabCachePreferences::UpdateLastFriendListUpdateCheckToNow() {
    lastFriendListUpdateCheck = DateTimeTools::NowBinary();
}
void PlayFabCachePreferences::UpdateOnDemandLeaderboardRequestTimeToNow() {
    lastOnDemandLeaderboardRequestTime = DateTimeTools::NowBinary();
}
void PlayFabCachePreferences::UpdateLastOnDemandFriendListUpdateCheckToNow() {
    lastOnDemandFriendListUpdateCheck = DateTimeTools::NowBinary();
}

// An empty result means the statistic was not stored, which a caller can tell apart from a stored
// 0.
std::optional<int> PlayFabCachePreferences::GetCachedStatistic(const std::string& statName) const {
    for (const auto& [name, value] : CachedStatisticDictionary) {
        if (name == statName) {
            return value;
        }
    }
    return std::nullopt;
}

void PlayFabCachePreferences::UpdateCachedStatisticFromPlayFab(const std::string& statName, int value,
                                                               const StatAggregationDictionary& aggregation) {
    // Only a name listed as Min is negated: -4200 is stored as 4200. A name that the aggregation
    // does not list is stored as it came.
    auto method = aggregation.find(statName);
    // Negating the smallest int would overflow; it stands for the slowest time there is.
    int stored = method != aggregation.end() && method->second == StatisticsAggregationMethod::Min
                     ? (value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value)
                     : value;
    // An existing value is overwritten without comparing the two, so the latest answer counts.
    // Writing in place also keeps the order in which names were first stored.
    for (auto& [name, current] : CachedStatisticDictionary) {
        if (name == statName) {
            current = stored;
            return;
        }
    }
    CachedStatisticDictionary.emplace_back(statName, stored);
}

void PlayFabCachePreferences::UpdateCachedStatisticFromPlayFab(const PlayFabStat& stat,
                                                               const StatAggregationDictionary& aggregation) {
    UpdateCachedStatisticFromPlayFab(stat.Name, stat.Value, aggregation);
}

void PlayFabCachePreferences::UpdateCachedStatisticsFromPlayfab(
    const std::vector<PlayFabStat>& statsList, const StatAggregationDictionary& aggregation) {
    // If a name occurs twice in the list, the later value remains.
    for (const PlayFabStat& stat : statsList) {
        UpdateCachedStatisticFromPlayFab(stat, aggregation);
    }
}

PlayFabFriend* PlayFabCachePreferences::GetFriend(const std::string& playFabId) {
    return Found(FriendList, playFabId);
}
bool PlayFabCachePreferences::IsFriendInList(const std::string& playfabId) {
    return GetFriend(playfabId);
}
PlayFabFriend* PlayFabCachePreferences::GetDeletedFriend(const std::string& playFabId) {
    return Found(DeletedFriendList, playFabId);
}
bool PlayFabCachePreferences::IsFriendInDeletedList(const std::string& playfabId) {
    return GetDeletedFriend(playfabId);
}
int PlayFabCachePreferences::GetUnverifiedFriendCount() const {
    return CountUnverified(FriendList);
}
int PlayFabCachePreferences::GetUnverifiedDeletedFriendCount() const {
    return CountUnverified(DeletedFriendList);
}
PlayFabFriend* PlayFabCachePreferences::FindFirstUnverifiedFriend() {
    return FirstUnverified(FriendList);
}
PlayFabFriend* PlayFabCachePreferences::FindFirstUnverifiedDeletedFriend() {
    return FirstUnverified(DeletedFriendList);
}

void PlayFabCachePreferences::RemoveAllUnverifiedFriends() {
    // These entries are dropped outright; unlike DeleteFriend, this puts nothing on the deleted
    // list.
    std::erase_if(FriendList, [](const PlayFabFriend& entry) { return !entry.Verified; });
}

// An id in the friend list is moved, an id found only in the deleted list is marked again, and an
// unknown id changes nothing.
void PlayFabCachePreferences::DeleteFriend(const std::string& playfabId, bool isVerified) {
    auto found = FindById(FriendList, playfabId);
    if (found != FriendList.end()) {
        // The entry is moved out first, because erase destroys it and invalidates the iterator.
        PlayFabFriend removed = std::move(*found);
        FriendList.erase(found);
        removed.Verified = isVerified;
        removed.VerifiedDateTimeBinary = DateTimeTools::NowBinary();
        // This check keeps an id from appearing twice in the deleted list.
        if (!IsFriendInDeletedList(playfabId)) {
            DeletedFriendList.push_back(std::move(removed));
        }
        return;
    }
    // Reached only when the id was not in the friend list, so an existing deletion just gets a new
    // mark and time.
    if (PlayFabFriend* deleted = GetDeletedFriend(playfabId)) {
        deleted->Verified = isVerified;
        deleted->VerifiedDateTimeBinary = DateTimeTools::NowBinary();
    }
}

// The reverse of DeleteFriend. An id that is not on the deleted list changes nothing, even if it
// is in the friend list.
void PlayFabCachePreferences::UndeleteFriend(const std::string& playfabId) {
    auto found = FindById(DeletedFriendList, playfabId);
    if (found == DeletedFriendList.end()) {
        return;
    }
    PlayFabFriend restored = std::move(*found);
    DeletedFriendList.erase(found);
    // The time is reset to 0 instead of now, although the entry becomes verified.
    restored.VerifiedDateTimeBinary = 0;
    restored.Verified = true;
    // If the id is already in the friend list, that entry stays and the restored one is dropped.
    if (!IsFriendInList(playfabId)) {
        FriendList.push_back(std::move(restored));
    }
}

void PlayFabCachePreferences::RemovePlayerFromFriendLeaderboards(const std::string& playFabId) {
    // The id is put in upper case once, before it is handed to each board.
    std::string id = Upper(playFabId);
    for (Leaderboard& board : Leaderboards) {
        board.RemovePlayerFromFriendEntriesAndUpdatePosition(id);
    }
}

// Returns the first match, going board by board and, within a board, through the global lists
// before the friend lists. The pointer leads into one of those lists, so refilling it ends its
// use; null means the player is on none of them.
const LeaderboardEntry*
PlayFabCachePreferences::FindAnyLeaderboardEntryForPlayer(const std::string& playFabId) const {
    std::string id = Upper(playFabId);
    for (const Leaderboard& board : Leaderboards) {
        for (const auto* list : {&board.GlobalEntries, &board.PlayerGlobalEntries, &board.FriendEntries,
                                 &board.PlayerFriendEntries}) {
            for (const LeaderboardEntry& entry : *list) {
                if (Upper(entry.PlayFabId) == id) {
                    return &entry;
                }
            }
        }
    }
    return nullptr;
}

// CachedStatisticDictionary is not among SavedFields, so its content is copied into the list that
// is. Clearing first keeps repeated saves from adding the same statistics again.
void PlayFabCachePreferences::OnPreSaveDataPreparation() {
    CachedStatisticsList.clear();
    for (const auto& [name, value] : CachedStatisticDictionary) {
        CachedStatisticsList.push_back({name, value});
    }
}

// The base class goes first, and the dictionary is then rebuilt from the list. Here the first of
// two equal names wins: a saved 5 followed by 7 under one name loads as 5. Values are already
// positive, so no sign is changed.
void PlayFabCachePreferences::OnLoadDataFromJSON() {
    GamePreferences::OnLoadDataFromJSON();
    CachedStatisticDictionary.clear();
    for (const PlayFabStat& stat : CachedStatisticsList) {
        if (!GetCachedStatistic(stat.Name)) {
            CachedStatisticDictionary.emplace_back(stat.Name, stat.Value);
        }
    }
}

} // namespace Orvalis::Cloud::PlayfabIntegration
