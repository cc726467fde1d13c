/*
 * Binds scene objects and sprites to one choice's entries by exact name, then switches those
 * entries together. Binding has to come first, since an entry without an object only logs when
 * switched.
 */
#include "library/customization/CustomObjectDetailsCollection.h"

#include "engine/scene/SceneObject.h"

#include <utility>

namespace Orvalis::Customization {

CustomObjectDetailsCollection::CustomObjectDetailsCollection(std::string customObjectParentName,
                                                             std::string collectionName,
                                                             std::string uiSpriteName,
                                                             std::string description)
    : CustomObjectParentName(std::move(customObjectParentName)), CollectionName(std::move(collectionName)),
      UISpriteName(std::move(uiSpriteName)), displayCollectionDescription(std::move(description)) {}

const std::string& CustomObjectDetailsCollection::DisplayCollectionDescription() const {
    // The result refers to a member, so it is usable only while this collection lives and that
    // text is unchanged.
    return displayCollectionDescription.empty() ? CollectionName : displayCollectionDescription;
}

void CustomObjectDetailsCollection::AddDetailsToCollection(CustomObjectDetails details) {
    CustomObjectDetailsList.push_back(std::move(details));
}

void CustomObjectDetailsCollection::SetCollectionActiveState(bool activeState) const {
    // Entries run in list order: if two name the same object, the later one's scale and sprite
    // stay.
    for (const CustomObjectDetails& details : CustomObjectDetailsList) {
        details.SetActive(activeState);
    }
}

bool CustomObjectDetailsCollection::AssignGameObjectReferences(Engine::SceneObject& go) {
    bool matched = false;
    for (CustomObjectDetails& details : CustomObjectDetailsList) {
        if (details.GameObjectName == go.Name()) {
            // A second object with the same name replaces the first binding.
            details.gameObject = &go;
            matched = true;
        }
    }
    return matched;
}

bool CustomObjectDetailsCollection::AssignSpriteReferences(const std::string& sprite) {
    bool matched = false;
    // No early exit: if two entries and the icon all use "HatRed", one call binds all three.
    for (CustomObjectDetails& details : CustomObjectDetailsList) {
        if (details.SpriteName == sprite) {
            details.sprite = sprite;
            matched = true;
        }
    }
    if (UISpriteName == sprite) {
        UISprite = sprite;
        matched = true;
    }
    return matched;
}

} // namespace Orvalis::Customization
