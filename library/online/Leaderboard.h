#pragma once

#include "library/online/LeaderboardEntry.h"
#include "library/persistence/SavedField.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// The cached views of one statistic's board: the global top and the window around the player,
// the friends' top and the window around the player among friends.
struct Leaderboard {
    std::string LeaderboardName;
    std::int64_t lastUpdateBinary = 0;
    bool isFriendLeaderboard = false;
    std::vector<LeaderboardEntry> GlobalEntries;
    std::vector<LeaderboardEntry> PlayerGlobalEntries;
    std::vector<LeaderboardEntry> FriendEntries;
    std::vector<LeaderboardEntry> PlayerFriendEntries;

    // The player's own row around the player, else on the top list; null when neither has it.
    [[nodiscard]] const LeaderboardEntry* GetCurrentPlayerGlobalLeaderboardEntry() const;
    [[nodiscard]] const LeaderboardEntry* GetCurrentPlayerFriendLeaderboardEntry() const;
    // Drops a removed friend from both friend lists; the rows from the friend's on move up one place.
    void RemovePlayerFromFriendEntriesAndUpdatePosition(const std::string& playerId);

    // The top of the board followed by the rows around the player that the top does not hold, with
    // positions that never go backwards (the board may have moved between the two answers).
    [[nodiscard]] std::vector<LeaderboardEntry> GetBlendedGlobalEntryList() const;
    [[nodiscard]] std::vector<LeaderboardEntry> GetBlendedFriendEntryList() const;

    static constexpr auto SavedFields() {
        using Self = Leaderboard;
        using Serialization::Field;
        return std::tuple{Field("LeaderboardName", &Self::LeaderboardName),
                          Field("lastUpdateBinary", &Self::lastUpdateBinary),
                          Field("isFriendLeaderboard", &Self::isFriendLeaderboard),
                          Field("GlobalEntries", &Self::GlobalEntries),
                          Field("PlayerGlobalEntries", &Self::PlayerGlobalEntries),
                          Field("FriendEntries", &Self::FriendEntries),
                          Field("PlayerFriendEntries", &Self::PlayerFriendEntries)};
    }
};

} // namespace Orvalis::Cloud::PlayfabIntegration
