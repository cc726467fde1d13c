#pragma once

#include "library/online/Leaderboard.h"
#include "library/online/PlayFabFriend.h"
#include "library/online/PlayFabStat.h"
#include "library/online/StatisticsAggregationMethod.h"
#include "library/persistence/PreferencesRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// The local copy of what the backend returned: the player's id and name, statistics, boards and
// friends with their pending changes, and when each was last refreshed. Screens read only this.
// Lookups and bookkeeping never save: the caller marks the record modified and saves.
class PlayFabCachePreferences : public Persistence::PreferencesRecord<PlayFabCachePreferences> {
public:
    static constexpr const char* FILENAME = "PFBPREF.txt";

    std::optional<std::string> DisplayName;
    std::int64_t lastProfileUpdate = 0;
    std::int64_t lastCacheUpdate = 0;
    std::int64_t lastFriendListUpdateCheck = 0;
    std::int64_t lastOnDemandFriendListUpdateCheck = 0;
    std::int64_t lastOnDemandLeaderboardRequestTime = 0;
    int totalFriendsAdded = 0;
    std::string CurrentPlayerPlayFabId;
    std::vector<PlayFabStat> CachedStatisticsList;
    std::vector<Leaderboard> Leaderboards;
    std::vector<Leaderboard> FriendLeaderboards;
    std::vector<PlayFabFriend> FriendList;
    std::vector<PlayFabFriend> DeletedFriendList;
    // The player's best of each statistic in positive form, in the order first stored; not saved
    // itself but through CachedStatisticsList.
    std::vector<std::pair<std::string, int>> CachedStatisticDictionary;

    std::string GetFileName() const override { return FILENAME; }

    // The first board of that name (compared exactly); a new empty one appended when asked. The
    // pointer lasts until the next board is added.
    Leaderboard* GetLeaderboard(const std::string& leaderboardName, bool createIfMissing);
    // Whether the cached board already shows the player's best value.
    [[nodiscard]] bool IsLeaderboardCurrent(const std::string& leaderboardName,
                                            const StatAggregationDictionary& aggregation);

    [[nodiscard]] double GetHoursSinceLastProfileUpdate() const;
    [[nodiscard]] double GetHoursSinceLastCacheUpdate() const;
    [[nodiscard]] double GetHoursSinceLastOnDemandLeaderboardRequest() const;
    [[nodiscard]] double GetHoursSinceLastOnDemandFriendListUpdateCheck() const;
    void UpdateLastCacheUpdateToNow();
    void UpdateLastProfileUpdateToNow();
    void UpdateLastFriendListUpdateCheckToNow();
    void UpdateOnDemandLeaderboardRequestTimeToNow();
    void UpdateLastOnDemandFriendListUpdateCheckToNow();

    [[nodiscard]] std::optional<int> GetCachedStatistic(const std::string& statName) const;
    // Min statistics arrive negated and are stored positive.
    void UpdateCachedStatisticFromPlayFab(const std::string& statName, int value,
                                          const StatAggregationDictionary& aggregation);
    void UpdateCachedStatisticFromPlayFab(const PlayFabStat& stat,
                                          const StatAggregationDictionary& aggregation);
    void UpdateCachedStatisticsFromPlayfab(const std::vector<PlayFabStat>& statsList,
                                           const StatAggregationDictionary& aggregation);

    // Friends are found by id regardless of case.
    PlayFabFriend* GetFriend(const std::string& playFabId);
    [[nodiscard]] bool IsFriendInList(const std::string& playfabId);
    PlayFabFriend* GetDeletedFriend(const std::string& playFabId);
    [[nodiscard]] bool IsFriendInDeletedList(const std::string& playfabId);
    [[nodiscard]] int GetUnverifiedFriendCount() const;
    [[nodiscard]] int GetUnverifiedDeletedFriendCount() const;
    PlayFabFriend* FindFirstUnverifiedFriend();
    PlayFabFriend* FindFirstUnverifiedDeletedFriend();
    void RemoveAllUnverifiedFriends();
    // Moves a friend to the deleted list (or re-marks one already there) with that verification.
    void DeleteFriend(const std::string& playfabId, bool isVerified);
    // Moves a deleted friend back to the friend list, verified.
    void UndeleteFriend(const std::string& playfabId);
    void RemovePlayerFromFriendLeaderboards(const std::string& playFabId);
    const LeaderboardEntry* FindAnyLeaderboardEntryForPlayer(const std::string& playFabId) const;

    void OnPreSaveDataPreparation() override;
    void OnLoadDataFromJSON() override;

    static constexpr auto SavedFields() {
        using Self = PlayFabCachePreferences;
        using Serialization::Field;
        return std::tuple{
            Field("DisplayName", &Self::DisplayName),
            Field("lastProfileUpdate", &Self::lastProfileUpdate),
            Field("lastCacheUpdate", &Self::lastCacheUpdate),
            Field("lastFriendListUpdateCheck", &Self::lastFriendListUpdateCheck),
            Field("lastOnDemandFriendListUpdateCheck", &Self::lastOnDemandFriendListUpdateCheck),
            Field("lastOnDemandLeaderboardRequestTime", &Self::lastOnDemandLeaderboardRequestTime),
            Field("totalFriendsAdded", &Self::totalFriendsAdded),
            Field("CurrentPlayerPlayFabId", &Self::CurrentPlayerPlayFabId),
            Field("CachedStatisticsList", &Self::CachedStatisticsList),
            Field("Leaderboards", &Self::Leaderboards),
            Field("FriendLeaderboards", &Self::FriendLeaderboards),
            Field("FriendList", &Self::FriendList),
            Field("DeletedFriendList", &Self::DeletedFriendList)};
    }
};

} // namespace Orvalis::Cloud::PlayfabIntegration
