/*
 * Applies one choice's look to its scene object, which must have been bound by name beforehand;
 * without a binding it only logs.
 */
#include "library/customization/CustomObjectDetails.h"

#include "engine/Log.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Orvalis::Customization {

CustomObjectDetails::CustomObjectDetails(std::string collectionName, std::string gameObjectName,
                                         std::string spriteName, SerializableVector3 scale)
    : CollectionName(std::move(collectionName)), GameObjectName(std::move(gameObjectName)),
      SpriteName(std::move(spriteName)), Scale(scale) {}

void CustomObjectDetails::SetActive(bool isActive) const {
    if (gameObject == nullptr) {
        Engine::Log::Warning("CustomObjectDetails:  Null gameobject for GameObjectName: " + GameObjectName);
        return;
    }
    gameObject->SetActive(isActive);
    gameObject->SetLocalScale(Scale.ToVector3());
    if (auto* renderer = gameObject->GetComponent<Engine::SpriteRenderer>()) {
        // With a bound sprite this refers to a copy, without one to an empty string; the reference
        // keeps either alive to the end of the block. The sprite is written only when it differs.
        const std::string& shown = sprite ? *sprite : std::string();
        if (renderer->sprite != shown) {
            renderer->sprite = shown;
        }
    }
}

} // namespace Orvalis::Customization
