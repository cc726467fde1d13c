#pragma once

#include "engine/math/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class Component;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Orvalis::UserInterface::PanelSystem {

// Indexes the text labels and images of one subtree (a panel, a tab page, a list row) by their
// scene-object names, once at construction, so code fills it by element name without knowing its
// layout. Elements added later are not indexed; elements destroyed since are skipped.
class PanelElementContentController {
public:
    explicit PanelElementContentController(Engine::SceneObject& owner);

    void SetTextContent(const std::string& name, const std::string& content);
    void SetTextActiveState(const std::string& name, bool isActive);
    void SetTextColour(const std::string& name, Engine::Color col);
    void SetImageSprite(const std::string& name, const std::string& sprite);
    void SetImageColor(const std::string& name, Engine::Color col);

    Engine::SceneObject& Host() const { return *host; }
    void SetHost(Engine::SceneObject& owner) { host = &owner; }
    const std::map<std::string, Engine::Text*>& LabelDict() const { return labelDict; }
    const std::map<std::string, Engine::Image*>& ImageDict() const { return imageDict; }
    const std::string& IdTag() const { return idTag; }
    void SetIdTag(std::string tag) { idTag = std::move(tag); }

private:
    // The label or image of that name when it still lives under the host; logs when unknown.
    Engine::Text* FindLabel(const std::string& name, std::string_view action) const;
    Engine::Image* FindImage(const std::string& name, std::string_view action) const;
    template <typename T>
    T* Find(const std::map<std::string, T*>& index, const std::string& name, std::string_view action) const;
    bool StillInSubtree(const Engine::Component* element) const;
    void LogNotFound(std::string_view action, const std::string& name) const;

    Engine::SceneObject* host;
    std::map<std::string, Engine::Text*> labelDict;
    std::map<std::string, Engine::Image*> imageDict;
    std::string idTag;
};

} // namespace Orvalis::UserInterface::PanelSystem
