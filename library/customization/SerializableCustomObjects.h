#pragma once

#include "library/customization/CustomObject.h"
#include "library/persistence/SavedField.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace Orvalis::Customization {

// A whole catalog in its JSON form: {"CustomObjects": [...]}.
struct SerializableCustomObjects {
    std::vector<CustomObject> CustomObjects;

    // Fills the list from the text (absent keys keep their values) and picks every object's
    // default. Throws (Serialization::SerializationError, or nlohmann's parse error) when the text
    // is not a catalog; the list is then left as it was.
    void CreateFromString(std::string_view json);

    static constexpr auto SavedFields() {
        return std::tuple{Serialization::Field("CustomObjects", &SerializableCustomObjects::CustomObjects)};
    }
};

} // namespace Orvalis::Customization
