#pragma once

#include "library/persistence/SavedField.h"

#include <string>
#include <tuple>

namespace Orvalis::Persistence {

// One record of the bulk file: its registry key and its JSON text.
struct GamePreferencesKeyJSONPair {
    std::string key;
    std::string JSON;

    static constexpr auto SavedFields() {
        using Self = GamePreferencesKeyJSONPair;
        return std::tuple{Serialization::Field("key", &Self::key), Serialization::Field("JSON", &Self::JSON)};
    }
};

} // namespace Orvalis::Persistence
