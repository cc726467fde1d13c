/*
 * Keeps the record of which choice belongs to which custom object, replacing an entry in place or
 * appending a new one.
 */
#include "library/customization/CustomObjectPreferences.h"

namespace Orvalis::Customization {

CustomObjectSelection* CustomObjectPreferences::GetCustomObjectSelection(const std::string& ObjectName) {
    for (CustomObjectSelection& selection : customAppearanceSelections) {
        if (selection.CustomObjectName == ObjectName) {
            // Points into the vector, so it must not be kept across a call that appends.
            return &selection;
        }
    }
    return nullptr;
}

void CustomObjectPreferences::UpdateCustomObjectPreferences(const std::string& ObjectName,
                                                            const std::string& collectionName) {
    if (CustomObjectSelection* selection = GetCustomObjectSelection(ObjectName)) {
        selection->CustomObjectDetailsCollectionName = collectionName;
    } else {
        customAppearanceSelections.emplace_back(ObjectName, collectionName);
    }
    // Set even when the recorded name was already the same.
    IsModified = true;
    InvalidateCache();
}

} // namespace Orvalis::Customization
