#pragma once

#include "engine/core/Event.h"
#include "library/customization/CustomObjectDetailsCollection.h"
#include "library/customization/OnActiveCollectionChangedEventArgs.h"
#include "library/persistence/SavedField.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Orvalis::Customization {

// One customizable part of a character (a headband, the eyes, ...) and its choices, of which
// exactly one is shown once SetInactiveAll(true) or SetActiveCollection has run. The default and
// the active choice are remembered by position in CODetailsCollectionList, so copies and moves of
// the object keep them; pointers returned by the accessors last until the list next grows.
class CustomObject {
public:
    using ActiveCollectionChangedEvent =
        Engine::Event<OnActiveCollectionChangedEventArgs, CustomObject, CustomObject>;

    CustomObject() = default;
    CustomObject(std::string name, std::string displayName);

    std::string Name;
    std::vector<CustomObjectDetailsCollection> CODetailsCollectionList;
    // Raised with this object as sender whenever a choice is switched on as the active one.
    ActiveCollectionChangedEvent OnActiveCollectionChanged;

    // The title, or Name when there is none.
    const std::string& DisplayName() const { return displayName.empty() ? Name : displayName; }
    void SetDisplayName(std::string name) { displayName = std::move(name); }

    const CustomObjectDetailsCollection* DefaultCollection() const { return At(defaultCollection); }
    const CustomObjectDetailsCollection* ActiveCollection() const { return At(activeCollection); }

    // Appends; the first choice, or a later one flagged isDefault, becomes the default (the one it
    // replaces loses its flag).
    void AddCustomObjectCollectionToCustomObject(CustomObjectDetailsCollection col);
    // After a catalog was read: the last flagged choice, else the first (then flagged).
    void AssignDefaultCollection();
    // Switches every choice off, then gives the default the state asked for; true makes it the
    // active choice and raises the event.
    void SetInactiveAll(bool activeStateForDefault);

    // Switches the active choice off, then col on, and raises the event (also when col is already
    // active). col must be one of this object's choices; any other is logged and ignored (null).
    const CustomObjectDetailsCollection* SetActiveCollection(const CustomObjectDetailsCollection& col);
    // The first choice of that name; null (nothing changed) when there is none.
    const CustomObjectDetailsCollection* SetActiveCollection(const std::string& collectionName);
    // Null, logged, when out of range.
    const CustomObjectDetailsCollection* SetActiveCollection(int collectionIndex);

    int GetIndexForCustomObjectDetailsCollection(const std::string& collectionName) const;
    const CustomObjectDetailsCollection* GetCollectionByName(const std::string& name) const;
    const CustomObjectDetailsCollection* GetCollectionByIndex(int collectionIndex) const;

    bool AssignGameObjectReferences(Engine::SceneObject& go);
    bool AssignSpriteReferences(const std::string& sprite);

    static constexpr auto SavedFields() {
        using Self = CustomObject;
        using Serialization::Field;
        return std::tuple{Field("displayName", &Self::displayName), Field("Name", &Self::Name),
                          Field("CODetailsCollectionList", &Self::CODetailsCollectionList)};
    }

private:
    const CustomObjectDetailsCollection* At(std::optional<size_t> index) const;
    void Activate(size_t index);

    std::string displayName;
    std::optional<size_t> defaultCollection;
    std::optional<size_t> activeCollection;
};

} // namespace Orvalis::Customization
