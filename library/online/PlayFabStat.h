#pragma once

#include "library/persistence/SavedField.h"

#include <string>
#include <tuple>

namespace Orvalis::Cloud::PlayfabIntegration {

// One statistic of the player, by name.
struct PlayFabStat {
    std::string Name;
    int Value = 0;

    static constexpr auto SavedFields() {
        using Serialization::Field;
        return std::tuple{Field("Name", &PlayFabStat::Name), Field("Value", &PlayFabStat::Value)};
    }
};

} // namespace Orvalis::Cloud::PlayfabIntegration
