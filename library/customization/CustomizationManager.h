#pragma once

#include "engine/scene/Component.h"
#include "library/customization/CustomObject.h"
#include "library/customization/CustomObjectPreferences.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Orvalis::Customization {

// Holds a character's custom objects by name, binds their choices to the scene objects and
// sprites of the scene by name, and shows the player's saved selections. Subclasses supply the
// catalog in OnLoadInitialCustomizationDetails and may bind further sprites in
// OnMapGameObjectsAndSpritesToInternalLists.
//
// Scene objects: those listed in CustomizableGameObjects, and for every name the catalog uses that
// none of them has, the scene's first object of that name (inactive ones too), found when binding.
// A name with no object stays unbound; switching it logs. Sprites are names: CustomizableSprites
// lists the ones that exist. The catalog is built once; Init again replaces every custom object,
// so pointers handed out before are then invalid.
class CustomizationManager : public Engine::Component {
public:
    std::vector<Engine::SceneObject*> CustomizableGameObjects;
    std::vector<std::string> CustomizableSprites;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    void Init();
    void LoadInitialCustomizationDetails();
    // The name is not used: the subclass's hook decides where the catalog comes from.
    void LoadCustomizationDetails(const std::string& fileName);

    // Adds under its Name and returns it; a name already taken is logged and the object dropped.
    CustomObject* AddCustomGroupToDictionary(std::unique_ptr<CustomObject> cog);
    // Adds to the object named by the collection's CustomObjectParentName.
    void AddCustomObjectCollectionToCustomObject(CustomObjectDetailsCollection col);

    CustomObject* GetCustomObject(const std::string& name) const;
    const std::vector<std::unique_ptr<CustomObject>>& CustomGroupDict() const { return customGroupDict; }
    const CustomObjectDetailsCollection*
    GetCustomObjectDetailsCollectionForIndex(const std::string& customObjectName, int colIndex) const;

    // Each returns the choice now shown, or null (logged) when the object or choice is unknown.
    const CustomObjectDetailsCollection*
    SetActiveCustomObjectDetailsCollection(const std::string& customObjectName, int colIndex);
    const CustomObjectDetailsCollection* SetActiveCustomObjectDetailsCollection(
        const CustomObjectDetailsCollection& customObjectDetailsCollection);

    // Once at start: shows every default, records it for objects without a selection, then shows
    // each saved selection. Does not save.
    void SetCustomSelections(CustomObjectPreferences& customPrefs);

    void MapGameObjectToCustomObjects(Engine::SceneObject* go);
    void MapSpriteToCustomObjects(const std::string& sprite);

protected:
    virtual void OnLoadCustomizationDetails() {}
    virtual void OnLoadInitialCustomizationDetails() {}
    virtual void OnMapGameObjectsAndSpritesToInternalLists() {}

    void MapGameObjectsAndSpritestoInternalLists();

private:
    void FindCustomizableGameObjectsByName();
    void ShowSavedSelection(CustomObjectPreferences& customPrefs, size_t index);

    std::vector<std::unique_ptr<CustomObject>> customGroupDict;
};

} // namespace Orvalis::Customization
