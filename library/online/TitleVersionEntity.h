#pragma once

#include "library/persistence/SavedField.h"

#include <string>
#include <tuple>

namespace Orvalis::Cloud::PlayfabIntegration {

// The newest app version as the backend announces it: v the version as a decimal number in text,
// u "1" when the update is required.
struct TitleVersionEntity {
    std::string v;
    std::string u;

    const std::string& GetTitleVersion() const { return v; }
    void SetTitleVersion(std::string version) { v = std::move(version); }
    [[nodiscard]] bool GetRequiresUpdate() const { return u == "1"; }
    void SetRequiresUpdate(bool updateRequired) { u = updateRequired ? "1" : "0"; }
    // Whether v is strictly greater, both read as decimal numbers (1.10 equals 1.1); false when
    // either is not a number.
    [[nodiscard]] bool IsEntityVersionNewer(const std::string& versionToCompare) const;

    static constexpr auto SavedFields() {
        using Serialization::Field;
        return std::tuple{Field("v", &TitleVersionEntity::v), Field("u", &TitleVersionEntity::u)};
    }
};

} // namespace Orvalis::Cloud::PlayfabIntegration
