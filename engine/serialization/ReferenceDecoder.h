#pragma once

#include "engine/serialization/FieldVisitor.h"

#include <nlohmann/json.hpp>

namespace Engine {

// How a reading visitor turns JSON back into a reference. Both throw FieldError when the value
// names nothing, or a component of the wrong class.
class ReferenceDecoder {
public:
    virtual ~ReferenceDecoder() = default;
    virtual SceneObject* DecodeObject(const nlohmann::ordered_json& value) = 0;
    virtual Component* DecodeComponent(const nlohmann::ordered_json& value,
                                       FieldVisitor::ComponentKind kind) = 0;
};

} // namespace Engine
