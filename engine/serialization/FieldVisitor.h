#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

// The one table of a component's saved fields. A component lists each field once in DescribeFields;
// visitors then load it from a scene file, copy it for Instantiate and dump it, all from that list.
// A visitor may read the field, write it, or both, so DescribeFields must only name fields.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Rect& value) = 0;
    virtual void Field(std::string_view name, std::vector<int>& values) = 0;
    virtual void Field(std::string_view name, std::vector<float>& values) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& values) = 0;

    // An enumeration saved by name: names[i] is the text of the value i.
    template <typename Enum, size_t N>
    requires std::is_enum_v<Enum>
    void Field(std::string_view name, Enum& value, const std::array<std::string_view, N>& names) {
        int index = static_cast<int>(value);
        Choice(name, index, names);
        value = static_cast<Enum>(index);
    }

    // A reference to another scene object or component (null for none).
    template <typename T> void Reference(std::string_view name, T*& target) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            ObjectReference(name, target);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "references name scene objects or components");
            Component* component = target;
            ComponentReference(name, component, ComponentKind::Of<T>());
            target = static_cast<T*>(component);
        }
    }

    template <typename T> void Reference(std::string_view name, std::vector<T*>& targets) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            ObjectReferences(name, targets);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "references name scene objects or components");
            std::vector<Component*> components(targets.begin(), targets.end());
            ComponentReferences(name, components, ComponentKind::Of<T>());
            targets.clear();
            for (Component* component : components) {
                targets.push_back(static_cast<T*>(component));
            }
        }
    }

    // Which component class a reference accepts; a visitor that reads must store only a match.
    struct ComponentKind {
        bool (*matches)(const Component& component);

        template <typename T> static ComponentKind Of() {
            if constexpr (std::is_same_v<T, Component>) {
                // Any component matches; the cast below would compare a reference's address with null.
                return {[](const Component&) { return true; }};
            } else {
                return {
                    [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }};
            }
        }
    };

protected:
    virtual void Choice(std::string_view name, int& index, std::span<const std::string_view> names) = 0;
    virtual void ObjectReference(std::string_view name, SceneObject*& target) = 0;
    virtual void ObjectReferences(std::string_view name, std::vector<SceneObject*>& targets) = 0;
    virtual void ComponentReference(std::string_view name, Component*& target, ComponentKind kind) = 0;
    virtual void ComponentReferences(std::string_view name, std::vector<Component*>& targets,
                                     ComponentKind kind) = 0;
};

} // namespace Engine
