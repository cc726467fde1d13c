#pragma once

#include "library/customization/CustomObjectSelection.h"
#include "library/persistence/PreferencesRecord.h"

#include <string>
#include <tuple>
#include <vector>

namespace Orvalis::Customization {

// The saved selections ("CUOBPR.DAT"): at most one per custom object, in the order first
// recorded. Recording marks the record modified; saving is the caller's business.
class CustomObjectPreferences : public Persistence::PreferencesRecord<CustomObjectPreferences> {
public:
    static constexpr const char* FILENAME = "CUOBPR.DAT";

    std::vector<CustomObjectSelection> customAppearanceSelections;

    std::string GetFileName() const override { return filename; }

    // The first selection for that object, or null.
    CustomObjectSelection* GetCustomObjectSelection(const std::string& ObjectName);
    void UpdateCustomObjectPreferences(const std::string& ObjectName, const std::string& collectionName);

    static constexpr auto SavedFields() {
        using Self = CustomObjectPreferences;
        return std::tuple{
            Serialization::Field("customAppearanceSelections", &Self::customAppearanceSelections)};
    }

private:
    std::string filename = FILENAME;
};

} // namespace Orvalis::Customization
