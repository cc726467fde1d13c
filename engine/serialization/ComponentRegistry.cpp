/*
 * Maps component type names to classes and back, so a component can be created from a name and its
 * name or factory found from an instance. Add fills two tables, one by name and one by type, which
 * the lookups then read. Unknown names and classes give null or an empty view rather than an
 * exception.
 */
#include "engine/serialization/ComponentRegistry.h"

#include "engine/scene/Component.h"

#include <map>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

namespace {
struct Registration {
    std::string typeName;
    ComponentRegistry::Factory factory;
};

struct Tables {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, std::type_index, std::less<>> typesByName;
    std::unordered_map<std::type_index, Registration> byType;
};

// Built on first use, so registrations made during static initialisation find the tables ready.
Tables& Registry() {
    static Tables tables;
    return tables;
}

// typeid on the reference gives the object's dynamic class; an unregistered subclass does not
// match its registered base.
const Registration* Lookup(const Component& component) {
    const auto& byType = Registry().byType;
    const auto found = byType.find(std::type_index(typeid(component)));
    return found == byType.end() ? nullptr : &found->second;
}
} // namespace

void ComponentRegistry::Add(std::string typeName, std::type_index type, Factory factory) {
    Tables& tables = Registry();
    const auto byName = tables.typesByName.find(typeName);
    const auto byType = tables.byType.find(type);
    // Repeating the same pair is harmless and keeps the first factory.
    if (byName != tables.typesByName.end() && byName->second == type) {
        return;
    }
    if (byName != tables.typesByName.end()) {
        throw std::logic_error("component type name \"" + typeName +
                               "\" is already registered for another class");
    }
    if (byType != tables.byType.end()) {
        throw std::logic_error("component class of \"" + typeName + "\" is already registered as \"" +
                               byType->second.typeName + "\"");
    }
    // Both conflicts are ruled out before either table changes. The name is copied here and moved
    // only on the next line, so this order matters.
    tables.typesByName.emplace(typeName, type);
    tables.byType.emplace(type, Registration{std::move(typeName), factory});
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return Registry().typesByName.find(typeName) != Registry().typesByName.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    const Tables& tables = Registry();
    const auto found = tables.typesByName.find(typeName);
    // at() finds its entry because Add puts each type in both tables.
    return found == tables.typesByName.end() ? nullptr : tables.byType.at(found->second).factory();
}

ComponentRegistry::Factory ComponentRegistry::FactoryOf(const Component& component) {
    const Registration* registration = Lookup(component);
    return registration == nullptr ? nullptr : registration->factory;
}

// The view points into the registry's own string, which is not removed or changed after
// registration.
std::string_view ComponentRegistry::TypeNameOf(const Component& component) {
    const Registration* registration = Lookup(component);
    return registration == nullptr ? std::string_view() : std::string_view(registration->typeName);
}

} // namespace Engine
