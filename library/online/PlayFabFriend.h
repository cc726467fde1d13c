#pragma once

#include "library/online/FriendModels.h"
#include "library/online/ProfileModels.h"
#include "library/persistence/SavedField.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Orvalis::Cloud::PlayfabIntegration {

// A friend in the cache; Verified: the backend has confirmed the last change made to this entry.
struct PlayFabFriend {
    std::string DisplayName;
    std::string Location;
    std::string City;
    std::string Country;
    std::string PlayFabId;
    bool Verified = false;
    std::int64_t VerifiedDateTimeBinary = 0;

    // A pending addition of that id.
    [[nodiscard]] static PlayFabFriend FromId(const std::string& playFabId);
    // A friend the backend lists: confirmed, with the time of confirmation unknown (0).
    [[nodiscard]] static PlayFabFriend FromFriendInfo(const FriendInfo& info);
    // Another player's downloaded profile; not a friend by itself.
    [[nodiscard]] static PlayFabFriend FromProfile(const PlayerProfileModel& profile);

    // Takes the profile's id, its name when it has one, and its first location as
    // "City, Country" (or the country alone); whether the name or the location changed.
    bool UpdateWithProfile(const std::optional<PlayerProfileModel>& profile);

    static constexpr auto SavedFields() {
        using Self = PlayFabFriend;
        using Serialization::Field;
        return std::tuple{Field("DisplayName", &Self::DisplayName),
                          Field("Location", &Self::Location),
                          Field("City", &Self::City),
                          Field("Country", &Self::Country),
                          Field("PlayFabId", &Self::PlayFabId),
                          Field("Verified", &Self::Verified),
                          Field("VerifiedDateTimeBinary", &Self::VerifiedDateTimeBinary)};
    }
};

} // namespace Orvalis::Cloud::PlayfabIntegration
