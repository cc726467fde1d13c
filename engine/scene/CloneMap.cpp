/*
 * Turns references into addresses and back while a tree is copied. Every copy must have been added
 * before decoding starts, since a target not found in the maps decodes to the original.
 */
#include "engine/scene/CloneMap.h"

#include <cstdint>

namespace Engine {

namespace {
// The number means something only in this process and while the target lives.
template <typename T> nlohmann::ordered_json Address(const T& target) {
    return reinterpret_cast<std::uintptr_t>(&target);
}

template <typename T>
T* Remap(const nlohmann::ordered_json& value, const std::unordered_map<const T*, T*>& copies) {
    // Address 0 becomes a null pointer, which comes back as null unless it was mapped.
    const auto* original = reinterpret_cast<const T*>(value.get<std::uintptr_t>());
    const auto found = copies.find(original);
    return found != copies.end() ? found->second : const_cast<T*>(original);
}
} // namespace

nlohmann::ordered_json CloneMap::Encode(const SceneObject& object) {
    return Address(object);
}

nlohmann::ordered_json CloneMap::Encode(const Component& component) {
    return Address(component);
}

SceneObject* CloneMap::DecodeObject(const nlohmann::ordered_json& value) {
    return Remap(value, objects);
}

Component* CloneMap::DecodeComponent(const nlohmann::ordered_json& value, FieldVisitor::ComponentKind) {
    return Remap(value, components);
}

} // namespace Engine
