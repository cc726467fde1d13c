#pragma once

#include "library/customization/CustomObjectDetails.h"
#include "library/persistence/SavedField.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Orvalis::Customization {

// One choice of a custom object: what it shows (its details, in order), its icon and its text.
// CollectionName is unique within its custom object and is what the saved selections store.
class CustomObjectDetailsCollection {
public:
    CustomObjectDetailsCollection() = default;
    CustomObjectDetailsCollection(std::string customObjectParentName, std::string collectionName,
                                  std::string uiSpriteName, std::string description = {});

    std::string CustomObjectParentName;
    std::string CollectionName;
    std::string UISpriteName;
    bool isDefault = false;
    std::vector<CustomObjectDetails> CustomObjectDetailsList;

    // Bound by UISpriteName (not saved).
    std::optional<std::string> UISprite;

    // The description, or CollectionName when there is none.
    const std::string& DisplayCollectionDescription() const;
    void SetDisplayCollectionDescription(std::string description) {
        displayCollectionDescription = std::move(description);
    }
    // "<parent>.<collection>".
    std::string FullName() const { return CustomObjectParentName + "." + CollectionName; }
    std::string GetNameForCustomObjectCollection() const { return FullName(); }

    void AddDetailsToCollection(CustomObjectDetails details);
    void SetCollectionActiveState(bool activeState) const;

    // Give the object (or sprite) to every details entry that names it; true when any did.
    bool AssignGameObjectReferences(Engine::SceneObject& go);
    // Also binds the icon when UISpriteName matches.
    bool AssignSpriteReferences(const std::string& sprite);

    static constexpr auto SavedFields() {
        using Self = CustomObjectDetailsCollection;
        using Serialization::Field;
        return std::tuple{Field("displayCollectionDescription", &Self::displayCollectionDescription),
                          Field("CustomObjectParentName", &Self::CustomObjectParentName),
                          Field("CollectionName", &Self::CollectionName),
                          Field("UISpriteName", &Self::UISpriteName),
                          Field("isDefault", &Self::isDefault),
                          Field("CustomObjectDetailsList", &Self::CustomObjectDetailsList)};
    }

private:
    std::string displayCollectionDescription;
};

} // namespace Orvalis::Customization
