#include "library/online/Leaderboard.h"

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {

const LeaderboardEntry* FirstCurrentPlayer(const std::vector<LeaderboardEntry>& entries) {
    for (const LeaderboardEntry& entry : entries) {
        if (entry.isCurrentPlayer) {
            return &entry;
        }
    }
    return nullptr;
}

void RemoveAndMoveUp(std::vector<LeaderboardEntry>& entries, const std::string& playerId) {
    bool found = false;
    size_t lastMatch = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].PlayFabId == playerId) {
            found = true;
            lastMatch = i;
        }
        if (found) {
            --entries[i].position;
        }
    }
    if (found) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(lastMatch));
    }
}

} // namespace

const LeaderboardEntry* Leaderboard::GetCurrentPlayerGlobalLeaderboardEntry() const {
    const LeaderboardEntry* entry = FirstCurrentPlayer(PlayerGlobalEntries);
    return entry ? entry : FirstCurrentPlayer(GlobalEntries);
}

const LeaderboardEntry* Leaderboard::GetCurrentPlayerFriendLeaderboardEntry() const {
    const LeaderboardEntry* entry = FirstCurrentPlayer(PlayerFriendEntries);
    return entry ? entry : FirstCurrentPlayer(FriendEntries);
}

void Leaderboard::RemovePlayerFromFriendEntriesAndUpdatePosition(const std::string& playerId) {
    RemoveAndMoveUp(FriendEntries, playerId);
    RemoveAndMoveUp(PlayerFriendEntries, playerId);
}

} // namespace Orvalis::Cloud::PlayfabIntegration
