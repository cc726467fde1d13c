/*
 * Keeps a list of choices together with the positions of its default and active ones, and switches
 * their visibility. The public SetActiveCollection overloads first resolve their argument to a
 * valid position and then go through Activate, which hides the old choice, shows the new one,
 * records it and raises the event. SetInactiveAll is the other path that can change the active
 * choice, and it falls back on the default, so a default has to be established first by adding
 * choices or by AssignDefaultCollection.
 */
#include "library/customization/CustomObject.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Orvalis::Customization {

CustomObject::CustomObject(std::string name, std::string displayName)
    : Name(std::move(name)), displayName(std::move(displayName)) {}

// Turns a remembered position into a pointer, giving null when none is set or when the list no
// longer reaches that far.
const CustomObjectDetailsCollection* CustomObject::At(std::optional<size_t> index) const {
    if (!index || *index >= CODetailsCollectionList.size()) {
        return nullptr;
    }
    return &CODetailsCollectionList[*index];
}

void CustomObject::AddCustomObjectCollectionToCustomObject(CustomObjectDetailsCollection col) {
    CODetailsCollectionList.push_back(std::move(col));
    // Taken after the append, since growing the list can move its elements and leave earlier
    // references dangling.
    const size_t added = CODetailsCollectionList.size() - 1;
    CustomObjectDetailsCollection& collection = CODetailsCollectionList[added];
    if (added == 0) {
        collection.isDefault = true;
    }
    if (collection.isDefault) {
        // Example: with the default at 0, adding a flagged choice at position 2 clears the flag at
        // 0 and makes 2 the default.
        if (defaultCollection) {
            CODetailsCollectionList[*defaultCollection].isDefault = false;
        }
        defaultCollection = added;
    }
}

void CustomObject::AssignDefaultCollection() {
    defaultCollection.reset();
    // Runs to the end without stopping at a match, which is why the last flagged choice wins.
    for (size_t i = 0; i < CODetailsCollectionList.size(); ++i) {
        if (CODetailsCollectionList[i].isDefault) {
            defaultCollection = i;
        }
    }
    if (!defaultCollection && !CODetailsCollectionList.empty()) {
        defaultCollection = 0;
        CODetailsCollectionList.front().isDefault = true;
    }
}

void CustomObject::SetInactiveAll(bool activeStateForDefault) {
    for (const CustomObjectDetailsCollection& collection : CODetailsCollectionList) {
        collection.SetCollectionActiveState(false);
    }
    // Looked up after the loop, so every choice is already off even when there is no default and
    // the method ends with a warning.
    const CustomObjectDetailsCollection* fallback = DefaultCollection();
    if (fallback == nullptr) {
        Engine::Log::Warning("CustomObject:  defaultCollection is null for CustomObject.Name: " + Name);
        return;
    }
    fallback->SetCollectionActiveState(activeStateForDefault);
    if (activeStateForDefault) {
        // Recorded before the event is raised, so a listener asking for ActiveCollection gets the
        // default. With false, neither the recorded position nor the listeners are touched.
        activeCollection = defaultCollection;
        OnActiveCollectionChanged.Invoke(this, {fallback});
    }
}

// Does no range check of its own: index must be a valid position in the list, which each caller
// has made sure of.
void CustomObject::Activate(size_t index) {
    // The old choice goes off before the new one comes on. When both are the same choice, the
    // opposite order would leave it hidden.
    if (const CustomObjectDetailsCollection* current = ActiveCollection()) {
        current->SetCollectionActiveState(false);
    }
    const CustomObjectDetailsCollection& next = CODetailsCollectionList[index];
    next.SetCollectionActiveState(true);
    activeCollection = index;
    OnActiveCollectionChanged.Invoke(this, {&next});
}

const CustomObjectDetailsCollection*
CustomObject::SetActiveCollection(const CustomObjectDetailsCollection& col) {
    for (size_t i = 0; i < CODetailsCollectionList.size(); ++i) {
        // Compares addresses, not names or contents, so a copy of one of the choices is not
        // accepted.
        if (&CODetailsCollectionList[i] == &col) {
            Activate(i);
            return ActiveCollection();
        }
    }
    Engine::Log::Warning("CustomObject: \"" + col.FullName() +
                         "\" is not a collection of CustomObject.Name: " + Name);
    return nullptr;
}

const CustomObjectDetailsCollection* CustomObject::SetActiveCollection(const std::string& collectionName) {
    const int index = GetIndexForCustomObjectDetailsCollection(collectionName);
    // Unlike the other two overloads, an unknown name is not logged here.
    if (index < 0) {
        return nullptr;
    }
    Activate(static_cast<size_t>(index));
    return ActiveCollection();
}

const CustomObjectDetailsCollection* CustomObject::SetActiveCollection(int collectionIndex) {
    // Used for its range check, which also writes the warning; the pointer itself is not needed.
    if (GetCollectionByIndex(collectionIndex) == nullptr) {
        return nullptr;
    }
    Activate(static_cast<size_t>(collectionIndex));
    return ActiveCollection();
}

int CustomObject::GetIndexForCustomObjectDetailsCollection(const std::string& collectionName) const {
    for (size_t i = 0; i < CODetailsCollectionList.size(); ++i) {
        if (CODetailsCollectionList[i].CollectionName == collectionName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const CustomObjectDetailsCollection* CustomObject::GetCollectionByName(const std::string& name) const {
    const int index = GetIndexForCustomObjectDetailsCollection(name);
    return index < 0 ? nullptr : &CODetailsCollectionList[static_cast<size_t>(index)];
}

const CustomObjectDetailsCollection* CustomObject::GetCollectionByIndex(int collectionIndex) const {
    // The negative test comes first because the cast would turn -1 into a huge unsigned value.
    if (collectionIndex < 0 || static_cast<size_t>(collectionIndex) >= CODetailsCollectionList.size()) {
        Engine::Log::Warning("CustomizationManager: Index out of range for CustomObjectDetailsList." + Name);
        return nullptr;
    }
    return &CODetailsCollectionList[static_cast<size_t>(collectionIndex)];
}

bool CustomObject::AssignGameObjectReferences(Engine::SceneObject& go) {
    bool matched = false;
    for (CustomObjectDetailsCollection& collection : CODetailsCollectionList) {
        // The call stands before the || so that every choice is offered the object; the other way
        // round, the first match would skip the rest.
        matched = collection.AssignGameObjectReferences(go) || matched;
    }
    return matched;
}

bool CustomObject::AssignSpriteReferences(const std::string& sprite) {
    bool matched = false;
    for (CustomObjectDetailsCollection& collection : CODetailsCollectionList) {
        // Same order as for scene objects: several choices may take the same sprite, and each must
        // be asked.
        matched = collection.AssignSpriteReferences(sprite) || matched;
    }
    return matched;
}

} // namespace Orvalis::Customization
