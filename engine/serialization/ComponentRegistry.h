#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {

class Component;

// The component classes scene files may name, by their type name in the file. Registration is
// process-wide and usually done once at start-up; registering the same class under the same name
// again is harmless, a name or class already taken by another throws std::logic_error.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <typename T> static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "registered components are made without arguments");
        Add(std::move(typeName), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

    static bool IsRegistered(std::string_view typeName);
    // A new component of that type name, or null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    // The factory of the component's own class, or null when it was not registered.
    static Factory FactoryOf(const Component& component);
    // The registered name of the component's own class, or empty when it was not registered.
    static std::string_view TypeNameOf(const Component& component);

private:
    static void Add(std::string typeName, std::type_index type, Factory factory);
};

} // namespace Engine
