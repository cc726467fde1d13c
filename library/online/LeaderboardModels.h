#pragma once

#include "library/online/ProfileModels.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// The four boards: the top of a board from a position, or the window around a player, over all
// players or over the caller and the caller's friends.
struct GetLeaderboardRequest {
    std::string StatisticName;
    int StartPosition = 0;
    std::optional<int> MaxResultsCount;
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    [[nodiscard]] nlohmann::json ToJson() const;
};
using GetFriendLeaderboardRequest = GetLeaderboardRequest;

struct GetLeaderboardAroundPlayerRequest {
    std::string StatisticName;
    // None centres the window on the caller.
    std::optional<std::string> PlayFabId;
    std::optional<int> MaxResultsCount;
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    [[nodiscard]] nlohmann::json ToJson() const;
};
using GetFriendLeaderboardAroundPlayerRequest = GetLeaderboardAroundPlayerRequest;

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::optional<std::string> DisplayName;
    int StatValue = 0;
    int Position = 0;
    std::optional<PlayerProfileModel> Profile;
};

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    int Version = 0;
    std::optional<std::string> NextReset;
    [[nodiscard]] static GetLeaderboardResult FromJson(const nlohmann::json& data);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
