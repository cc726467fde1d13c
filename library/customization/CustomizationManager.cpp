/*
 * Builds a catalog of custom objects, ties it by name to scene objects and sprites, and then shows
 * the player's recorded choices. A load empties the catalog, lets the subclass hook fill it, and
 * only then binds, because binding walks what the hook added. SetCustomSelections belongs after
 * that, since switching an entry without a bound object only logs. The catalog is the shared
 * state: lookups search it linearly by name, and the preferences record refers to it by names
 * alone, so the record stays usable when the catalog is rebuilt.
 */
#include "library/customization/CustomizationManager.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <set>
#include <utility>

namespace Orvalis::Customization {

namespace {
void LogUnknownCustomObject(const std::string& name) {
    Engine::Log::Warning("CustomizationManager: Null CustomObject  - error." + name);
}
} // namespace

void CustomizationManager::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("CustomizableGameObjects", CustomizableGameObjects);
    fields.Field("CustomizableSprites", CustomizableSprites);
}

void CustomizationManager::Init() {
    customGroupDict.clear();
    LoadInitialCustomizationDetails();
}

void CustomizationManager::LoadInitialCustomizationDetails() {
    customGroupDict.clear();
    OnLoadInitialCustomizationDetails();
    // Without a catalog there is nothing to bind, and each listed sprite could be logged as
    // unmatched.
    if (!customGroupDict.empty()) {
        MapGameObjectsAndSpritestoInternalLists();
    }
}

void CustomizationManager::LoadCustomizationDetails(const std::string& /*fileName*/) {
    customGroupDict.clear();
    OnLoadCustomizationDetails();
    // Unlike the initial load, binding runs even if the hook added nothing, so its warnings can
    // appear then.
    MapGameObjectsAndSpritestoInternalLists();
}

CustomObject* CustomizationManager::AddCustomGroupToDictionary(std::unique_ptr<CustomObject> cog) {
    if (cog == nullptr) {
        return nullptr;
    }
    // Names must stay unique because lookups stop at the first match.
    if (GetCustomObject(cog->Name) != nullptr) {
        Engine::Log::Warning("CustomizationManager: a CustomObject named " + cog->Name +
                             " is already known; the second one is ignored.");
        return nullptr;
    }
    // The vector owns the object through a pointer, so the address returned here survives later
    // additions, until the catalog is cleared.
    customGroupDict.push_back(std::move(cog));
    return customGroupDict.back().get();
}

void CustomizationManager::AddCustomObjectCollectionToCustomObject(CustomObjectDetailsCollection col) {
    // The parent has to be in the catalog already; a collection added before it is logged and
    // dropped.
    CustomObject* parent = GetCustomObject(col.CustomObjectParentName);
    if (parent == nullptr) {
        Engine::Log::Warning(
            "Customization Manager: Attempting to add custom object collection to a customObject "
            "that does not exist.  CustomObject name: " +
            col.CustomObjectParentName);
        return;
    }
    parent->AddCustomObjectCollectionToCustomObject(std::move(col));
}

CustomObject* CustomizationManager::GetCustomObject(const std::string& name) const {
    for (const auto& customObject : customGroupDict) {
        if (customObject->Name == name) {
            return customObject.get();
        }
    }
    return nullptr;
}

const CustomObjectDetailsCollection*
CustomizationManager::GetCustomObjectDetailsCollectionForIndex(const std::string& customObjectName,
                                                               int colIndex) const {
    const CustomObject* customObject = GetCustomObject(customObjectName);
    // An unknown object gives null without a log here, unlike in the two setters below.
    return customObject == nullptr ? nullptr : customObject->GetCollectionByIndex(colIndex);
}

const CustomObjectDetailsCollection*
CustomizationManager::SetActiveCustomObjectDetailsCollection(const std::string& customObjectName,
                                                             int colIndex) {
    CustomObject* customObject = GetCustomObject(customObjectName);
    if (customObject == nullptr) {
        LogUnknownCustomObject(customObjectName);
        return nullptr;
    }
    return customObject->SetActiveCollection(colIndex);
}

const CustomObjectDetailsCollection* CustomizationManager::SetActiveCustomObjectDetailsCollection(
    const CustomObjectDetailsCollection& customObjectDetailsCollection) {
    CustomObject* customObject = GetCustomObject(customObjectDetailsCollection.CustomObjectParentName);
    if (customObject == nullptr) {
        LogUnknownCustomObject(customObjectDetailsCollection.CustomObjectParentName);
        return nullptr;
    }
    return customObject->SetActiveCollection(customObjectDetailsCollection);
}

void CustomizationManager::SetCustomSelections(CustomObjectPreferences& customPrefs) {
    for (const auto& customObject : customGroupDict) {
        customObject->SetInactiveAll(true);
        const CustomObjectDetailsCollection* fallback = customObject->DefaultCollection();
        // Only objects without a selection get their default recorded. With Hat saved as "Old" and
        // Shoes unsaved, this pass appends Shoes with its default; if "Old" is gone from the
        // catalog, the next loop rewrites Hat to its own default.
        if (fallback != nullptr && customPrefs.GetCustomObjectSelection(customObject->Name) == nullptr) {
            customPrefs.UpdateCustomObjectPreferences(customObject->Name, fallback->CollectionName);
        }
    }
    // By index: a stale selection is rewritten in place while walking the list.
    for (size_t i = 0; i < customPrefs.customAppearanceSelections.size(); ++i) {
        ShowSavedSelection(customPrefs, i);
    }
}

void CustomizationManager::ShowSavedSelection(CustomObjectPreferences& customPrefs, size_t index) {
    // A copy, so the names used for the lookup, the log and the update do not depend on the entry
    // being rewritten.
    const CustomObjectSelection selection = customPrefs.customAppearanceSelections[index];
    // Only an object's first selection is the one recording updates, so only it is shown; a later
    // duplicate (a hand-edited file) would otherwise win at every start over the player's choices.
    if (customPrefs.GetCustomObjectSelection(selection.CustomObjectName) !=
        &customPrefs.customAppearanceSelections[index]) {
        return;
    }
    CustomObject* customObject = GetCustomObject(selection.CustomObjectName);
    if (customObject == nullptr) {
        // A selection for an object this catalog lacks is left in the record as it is, without a
        // log.
        return;
    }
    if (customObject->SetActiveCollection(selection.CustomObjectDetailsCollectionName) != nullptr) {
        return;
    }
    // A choice that no longer exists: the default stays shown, and is recorded so the record and
    // the screen that reads it agree with what the player sees.
    const CustomObjectDetailsCollection* fallback = customObject->DefaultCollection();
    if (fallback == nullptr) {
        return;
    }
    Engine::Log::Warning("CustomizationManager: saved choice " + selection.FullName() +
                         " no longer exists; showing and recording " + fallback->FullName() + ".");
    customPrefs.UpdateCustomObjectPreferences(selection.CustomObjectName, fallback->CollectionName);
}

void CustomizationManager::MapGameObjectsAndSpritestoInternalLists() {
    FindCustomizableGameObjectsByName();
    // Checked after the lookup by name, so an object list left empty in the editor can still pass.
    // If either list is empty, nothing is bound at all and the subclass hook is not run.
    if (CustomizableGameObjects.empty() || CustomizableSprites.empty()) {
        Engine::Log::Warning(
            "CustomizationManager does not have GameObjects and Sprites assigned in the editor.");
        return;
    }
    for (Engine::SceneObject* go : CustomizableGameObjects) {
        MapGameObjectToCustomObjects(go);
    }
    for (const std::string& sprite : CustomizableSprites) {
        MapSpriteToCustomObjects(sprite);
    }
    // Last, so the hook finds the catalog's own bindings in place.
    OnMapGameObjectsAndSpritesToInternalLists();
}

void CustomizationManager::FindCustomizableGameObjectsByName() {
    std::set<std::string> listed;
    for (const Engine::SceneObject* go : CustomizableGameObjects) {
        // Null entries are skipped here; mapping logs them.
        if (go != nullptr) {
            listed.insert(go->Name());
        }
    }
    // A set, so a name used by three choices costs one scene search.
    std::set<std::string> wanted;
    for (const auto& customObject : customGroupDict) {
        for (const CustomObjectDetailsCollection& collection : customObject->CODetailsCollectionList) {
            for (const CustomObjectDetails& details : collection.CustomObjectDetailsList) {
                if (!listed.contains(details.GameObjectName)) {
                    wanted.insert(details.GameObjectName);
                }
            }
        }
    }
    for (const std::string& name : wanted) {
        if (Engine::SceneObject* found = GetScene().FindObjectNamed(name)) {
            // Appending makes the found object count as listed, so a later binding does not search
            // for its name again.
            CustomizableGameObjects.push_back(found);
        }
    }
}

void CustomizationManager::MapGameObjectToCustomObjects(Engine::SceneObject* go) {
    if (go == nullptr) {
        Engine::Log::Warning(
            "Customization manager: Attempting to add an empty game object to a CustomObjectGroup.");
        return;
    }
    for (const auto& customObject : customGroupDict) {
        // The result is ignored: a listed object that no entry names passes silently, while an
        // unmatched sprite below is logged.
        customObject->AssignGameObjectReferences(*go);
    }
}

void CustomizationManager::MapSpriteToCustomObjects(const std::string& sprite) {
    if (sprite.empty()) {
        Engine::Log::Warning(
            "Customization manager: Attempting to add an empty sprite to a CustomObjectGroup.");
        return;
    }
    bool matched = false;
    for (const auto& customObject : customGroupDict) {
        // The call stands left of ||, so it runs for each custom object; with matched first, a
        // sprite bound in one would be skipped for the others.
        matched = customObject->AssignSpriteReferences(sprite) || matched;
    }
    if (!matched) {
        Engine::Log::Warning("Customization Manager: Unable to find CustomObjectDetails to match sprite : " +
                             sprite);
    }
}

} // namespace Orvalis::Customization
