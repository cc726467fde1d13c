/*
 * Fills named labels and images in a scene subtree through two maps built at construction. A
 * setter looks its name up, checks that the element found is still under the host, and only then
 * changes it. An unknown name is logged as an error and a vanished element is passed over
 * silently; in both cases the setter does nothing.
 */
#include "library/ui/PanelElementContentController.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Orvalis::UserInterface::PanelSystem {

PanelElementContentController::PanelElementContentController(Engine::SceneObject& owner) : host(&owner) {
    owner.VisitComponentsInChildren(true, [this, &owner](Engine::Component& component) {
        if (auto* label = dynamic_cast<Engine::Text*>(&component)) {
            // emplace does not overwrite, so the first element visited keeps the name. With two
            // labels called Title, the second only causes a warning and SetTextContent on Title
            // changes the first. Images have their own map, so an image may also be called Title.
            if (!labelDict.emplace(label->Owner().Name(), label).second) {
                Engine::Log::Warning("PanelElementContentController: duplicate label name " +
                                     label->Owner().Name() + " under " + owner.Name());
            }
        } else if (auto* image = dynamic_cast<Engine::Image*>(&component)) {
            if (!imageDict.emplace(image->Owner().Name(), image).second) {
                Engine::Log::Warning("PanelElementContentController: duplicate image name " +
                                     image->Owner().Name() + " under " + owner.Name());
            }
        }
        // Returning false keeps the visit going, so the whole subtree is indexed; StillInSubtree
        // returns true to report a match.
        return false;
    });
}

void PanelElementContentController::SetTextContent(const std::string& name, const std::string& content) {
    if (Engine::Text* label = FindLabel(name, "set content for object")) {
        label->SetText(content);
    }
}

void PanelElementContentController::SetTextActiveState(const std::string& name, bool isActive) {
    if (Engine::Text* label = FindLabel(name, "hide object")) {
        // Switches the whole scene object that carries the label, not just the text component.
        label->Owner().SetActive(isActive);
    }
}

void PanelElementContentController::SetTextColour(const std::string& name, Engine::Color col) {
    if (Engine::Text* label = FindLabel(name, "set color for object")) {
        label->SetColor(col);
    }
}

void PanelElementContentController::SetImageSprite(const std::string& name, const std::string& sprite) {
    if (Engine::Image* image = FindImage(name, "set sprite for object")) {
        image->SetSprite(sprite);
    }
}

void PanelElementContentController::SetImageColor(const std::string& name, Engine::Color col) {
    if (Engine::Image* image = FindImage(name, "set color for sprite")) {
        image->SetColor(col);
    }
}

// Each successful lookup is followed by a walk through the subtree, so keep repeated calls on
// large hosts in mind. After SetHost the maps stay as they were, and elements outside the new host
// come back as null.
template <typename T>
T* PanelElementContentController::Find(const std::map<std::string, T*>& index, const std::string& name,
                                       std::string_view action) const {
    auto found = index.find(name);
    if (found == index.end()) {
        LogNotFound(action, name);
        return nullptr;
    }
    // The entry stays in the map when the check fails, so an element moved away and later put back
    // under the host is found again.
    return StillInSubtree(found->second) ? found->second : nullptr;
}

Engine::Text* PanelElementContentController::FindLabel(const std::string& name,
                                                       std::string_view action) const {
    return Find(labelDict, name, action);
}

Engine::Image* PanelElementContentController::FindImage(const std::string& name,
                                                        std::string_view action) const {
    return Find(imageDict, name, action);
}

// Compares addresses only, so an element freed since indexing is never touched.
bool PanelElementContentController::StillInSubtree(const Engine::Component* element) const {
    return host->VisitComponentsInChildren(
        true, [element](Engine::Component& component) { return &component == element; });
}

void PanelElementContentController::LogNotFound(std::string_view action, const std::string& name) const {
    // For example, SetTextContent on an unknown Title logs "Attempting to set content for object
    // Title". The copy to std::string is there because a string_view cannot be joined to a literal
    // with +.
    Engine::Log::Error("ListViewItem:  Attempting to " + std::string(action) + " " + name +
                       ".  Name not found.  Game Object: " + host->Name());
}

} // namespace Orvalis::UserInterface::PanelSystem
