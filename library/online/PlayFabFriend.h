#pragma once

#include "library/persistence/SavedField.h"

#include <cstdint>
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
