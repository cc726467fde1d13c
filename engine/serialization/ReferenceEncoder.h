#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

class Component;
class SceneObject;

// How a writing visitor turns a reference into JSON: an object path for dumps, a token for copies.
class ReferenceEncoder {
public:
    virtual ~ReferenceEncoder() = default;
    virtual nlohmann::ordered_json Encode(const SceneObject& object) = 0;
    virtual nlohmann::ordered_json Encode(const Component& component) = 0;
};

} // namespace Engine
