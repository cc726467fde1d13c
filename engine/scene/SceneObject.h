#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/OwnedRange.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

// A named node of the scene: an active flag, a transform relative to its parent, ordered children
// (later siblings draw on top) and components. Parents own their children; the scene owns the roots.
// Objects are made by Scene::CreateObject, Scene::Instantiate or scene files, and removed by
// Scene::Destroy at the end of a frame.
class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    // The names from the root down, joined by '/': what Scene::Find and scene files use.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Transform: rotation is in degrees about z; world values compose parents' scale, rotation, position.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position) { localPosition = position; }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale) { localScale = scale; }
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The world scale, exact while no parent is both rotated and scaled unevenly.
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    SceneObject* Parent() const { return parent; }
    // Null makes it a root. Moves to the end of the new parent's children. Keeping the world
    // position keeps world position, rotation and scale by adjusting the local ones.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
    // Changes whenever any object of any scene moves to another parent: what was found by walking
    // up the tree may be stale.
    [[nodiscard]] static uint64_t HierarchyRevision() { return hierarchyRevision; }
    bool IsChildOf(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const { return *children.at(static_cast<size_t>(index)); }
    OwnedRange<SceneObject> Children() const { return OwnedRange<SceneObject>(children); }
    int SiblingIndex() const;
    // Clamped to the sibling list.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A direct child by name, or a path of names below this object ("a/b"); null when absent.
    SceneObject* FindChild(std::string_view path) const;
    // The first descendant with that name, depth first in hierarchy order.
    SceneObject* FindDescendant(std::string_view name) const;

    template <typename T, typename... Args> T& AddComponent(Args&&... args);
    // For components made elsewhere (the component registry); hooks follow as for AddComponent.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // These search this object and its descendants, depth first in hierarchy order; without
    // includeInactive they skip objects that are not active in the hierarchy.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    OwnedRange<Component> Components() const { return OwnedRange<Component>(components); }

    // Calls visitor(Component&) for each component of this subtree in hierarchy order until it
    // returns true; returns whether it did. The visitor must not add or remove anything.
    template <typename Visitor> bool VisitComponentsInChildren(bool includeInactive, Visitor&& visitor) const;

    Scene& GetScene() const { return scene; }

private:
    friend class Scene;

    SceneObject(Scene& scene, std::string name);

    template <typename T> static std::unique_ptr<Component> MakeDefault() { return std::make_unique<T>(); }
    Component& Attach(std::unique_ptr<Component> component, Component::Factory factory);
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    // The object at a '/'-separated path of names, starting with one of list.
    static SceneObject* FindPath(const std::vector<std::unique_ptr<SceneObject>>& list,
                                 std::string_view path);

    static inline uint64_t hierarchyRevision = 0;

    Scene& scene;
    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    Vector3 localPosition;
    float localRotation = 0.0f;
    Vector3 localScale = Vector3::One();
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <typename T, typename... Args> T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Component::Factory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T>) {
        factory = &MakeDefault<T>;
    }
    Attach(std::move(component), factory);
    return added;
}

template <typename T> T* SceneObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* match = ComponentCast<T>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> matches;
    for (const auto& component : components) {
        if (auto* match = ComponentCast<T>(component.get())) {
            matches.push_back(match);
        }
    }
    return matches;
}

template <typename Visitor>
bool SceneObject::VisitComponentsInChildren(bool includeInactive, Visitor&& visitor) const {
    if (!includeInactive && !activeInHierarchy) {
        return false;
    }
    for (const auto& component : components) {
        if (visitor(*component)) {
            return true;
        }
    }
    for (const auto& child : children) {
        if (child->VisitComponentsInChildren(includeInactive, visitor)) {
            return true;
        }
    }
    return false;
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponentsInChildren(includeInactive, [&found](Component& component) {
        found = ComponentCast<T>(&component);
        return found != nullptr;
    });
    return found;
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> matches;
    VisitComponentsInChildren(includeInactive, [&matches](Component& component) {
        if (auto* match = ComponentCast<T>(&component)) {
            matches.push_back(match);
        }
        return false;
    });
    return matches;
}

template <typename T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent) {
        if (includeInactive || object->activeInHierarchy) {
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
    }
    return nullptr;
}

template <typename T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace Engine
