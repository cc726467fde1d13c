#pragma once

#include "library/persistence/GamePreferences.h"

namespace Orvalis::Persistence {

// The base of a concrete preferences record: reads and writes the fields listed
// in Derived::SavedFields(), so each record declares them once.
template <class Derived> class PreferencesRecord : public GamePreferences {
protected:
    Json WriteSavedFields() const override {
        return Serialization::JsonSerializer::ToJson(static_cast<const Derived&>(*this));
    }
    std::vector<std::string> ReadSavedFields(const Json& json) override {
        return Serialization::JsonSerializer::FromJsonLenient(json, static_cast<Derived&>(*this));
    }
};

} // namespace Orvalis::Persistence
