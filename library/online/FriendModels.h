#pragma once

#include "library/online/ProfileModels.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

struct GetFriendsListRequest {
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct FriendInfo {
    std::string FriendPlayFabId;
    std::optional<std::string> TitleDisplayName;
    std::vector<std::string> Tags;
    std::optional<PlayerProfileModel> Profile;
};

struct GetFriendsListResult {
    // None when the answer holds no list, which is not the same as an empty one.
    std::optional<std::vector<FriendInfo>> Friends;
    [[nodiscard]] static GetFriendsListResult FromJson(const nlohmann::json& data);
};

// Exactly one of the ways to name the friend is set.
struct AddFriendRequest {
    std::optional<std::string> FriendPlayFabId;
    std::optional<std::string> FriendUsername;
    std::optional<std::string> FriendEmail;
    std::optional<std::string> FriendTitleDisplayName;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct AddFriendResult {
    bool Created = false;
    [[nodiscard]] static AddFriendResult FromJson(const nlohmann::json& data);
};

struct RemoveFriendRequest {
    std::string FriendPlayFabId;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct RemoveFriendResult {
    [[nodiscard]] static RemoveFriendResult FromJson(const nlohmann::json& data);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
