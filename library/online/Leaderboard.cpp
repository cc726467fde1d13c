/*
 * Answers questions about one board's cached lists: which row is the player's, how the top and the
 * window around the player read as a single list, and what the friend lists look like once a
 * friend is gone. The global and friend versions share the same helpers and differ only in the
 * lists passed in. Lookups return pointers into those lists, so a pointer holds only until its
 * list changes; the blended lists are copies.
 */
#include "library/online/Leaderboard.h"

#include <algorithm>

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

// Lowers each row from the first match on, then erases the last match: positions 3, 4, 5 without
// the middle row become 3, 4. An id that is not in the list changes nothing.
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

std::vector<LeaderboardEntry> Blended(const std::vector<LeaderboardEntry>& top,
                                      const std::vector<LeaderboardEntry>& aroundPlayer) {
    std::vector<LeaderboardEntry> blended = top;
    for (LeaderboardEntry entry : aroundPlayer) {
        const bool inTop = std::any_of(top.begin(), top.end(), [&entry](const LeaderboardEntry& row) {
            return row.PlayFabId == entry.PlayFabId;
        });
        if (inTop) {
            continue;
        }
        // Rows not past the last one are renumbered: after a top ending at 2, new rows at 2 and 3
        // become 3 and 4.
        if (!blended.empty() && blended.back().position >= entry.position) {
            entry.position = blended.back().position + 1;
        }
        blended.push_back(std::move(entry));
    }
    return blended;
}

} // namespace

std::vector<LeaderboardEntry> Leaderboard::GetBlendedGlobalEntryList() const {
    return Blended(GlobalEntries, PlayerGlobalEntries);
}

std::vector<LeaderboardEntry> Leaderboard::GetBlendedFriendEntryList() const {
    return Blended(FriendEntries, PlayerFriendEntries);
}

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
