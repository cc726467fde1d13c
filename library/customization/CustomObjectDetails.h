#pragma once

#include "library/customization/SerializableVector3.h"
#include "library/persistence/SavedField.h"

#include <optional>
#include <string>
#include <tuple>

namespace Engine {
class SceneObject;
}

namespace Orvalis::Customization {

// One scene object a choice switches, with the sprite and scale it gives that object. The scene
// object and the sprite are bound later by name; sprites are known by their names, so a bound
// sprite is the name of a sprite that exists. Several choices usually name the same scene object.
class CustomObjectDetails {
public:
    CustomObjectDetails() = default;
    CustomObjectDetails(std::string collectionName, std::string gameObjectName, std::string spriteName,
                        SerializableVector3 scale = {});

    std::string CollectionName;
    std::string GameObjectName;
    // Empty: nothing matches it, so the object shows no sprite.
    std::string SpriteName;
    SerializableVector3 Scale;

    // Bound by name (not saved); the scene object must outlive the binding.
    Engine::SceneObject* gameObject = nullptr;
    std::optional<std::string> sprite;

    // Sets the object's active flag, its scale and its sprite (the bound one, or none). Scale and
    // sprite are applied when switching off too. Logs and does nothing when no object is bound.
    void SetActive(bool isActive) const;

    static constexpr auto SavedFields() {
        using Self = CustomObjectDetails;
        using Serialization::Field;
        return std::tuple{Field("CollectionName", &Self::CollectionName),
                          Field("GameObjectName", &Self::GameObjectName),
                          Field("SpriteName", &Self::SpriteName), Field("Scale", &Self::Scale)};
    }
};

} // namespace Orvalis::Customization
