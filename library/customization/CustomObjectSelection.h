/*
 * Pairs a custom object's name with the name of its chosen collection, in a form that can be
 * saved, compared and logged.
 */
#pragma once

#include "library/persistence/SavedField.h"

#include <string>
#include <tuple>
#include <utility>

namespace Orvalis::Customization {

// The player's choice for one custom object, by names.
struct CustomObjectSelection {
    std::string CustomObjectName;
    std::string CustomObjectDetailsCollectionName;

    // Declared because the constructor below suppresses the implicit one.
    CustomObjectSelection() = default;
    CustomObjectSelection(std::string ObjectName, std::string collectionName)
        : CustomObjectName(std::move(ObjectName)),
          CustomObjectDetailsCollectionName(std::move(collectionName)) {}

    std::string FullName() const { return CustomObjectName + "." + CustomObjectDetailsCollectionName; }

    // These key strings are the saved form; renaming one separates existing records from the
    // field.
    static constexpr auto SavedFields() {
        using Self = CustomObjectSelection;
        using Serialization::Field;
        return std::tuple{
            Field("CustomObjectName", &Self::CustomObjectName),
            Field("CustomObjectDetailsCollectionName", &Self::CustomObjectDetailsCollectionName)};
    }

    // Equal only when both names match exactly.
    bool operator==(const CustomObjectSelection&) const = default;
};

} // namespace Orvalis::Customization
