#pragma once

#include "engine/serialization/ReferenceDecoder.h"
#include "engine/serialization/ReferenceEncoder.h"

#include <unordered_map>

namespace Engine {

// The originals of an Instantiate and their copies. Copying goes through the field tables: a
// reference is written as the address of its target and read back as the copy of that target when
// there is one, else as the target itself.
class CloneMap : public ReferenceEncoder, public ReferenceDecoder {
public:
    void Add(const SceneObject& original, SceneObject& copy) { objects[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components[&original] = &copy; }

    nlohmann::ordered_json Encode(const SceneObject& object) override;
    nlohmann::ordered_json Encode(const Component& component) override;
    SceneObject* DecodeObject(const nlohmann::ordered_json& value) override;
    Component* DecodeComponent(const nlohmann::ordered_json& value,
                               FieldVisitor::ComponentKind kind) override;

    const std::unordered_map<const Component*, Component*>& Components() const { return components; }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

} // namespace Engine
