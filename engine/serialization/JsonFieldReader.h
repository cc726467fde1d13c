#pragma once

#include "engine/serialization/FieldVisitor.h"
#include "engine/serialization/ReferenceDecoder.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace Engine {

// Sets every visited field that the JSON object has; fields it lacks keep their values. A value of
// the wrong kind throws FieldError naming the field. Afterwards RejectUnknownKeys finds keys that
// no field claimed (a typo in a scene file must not pass silently).
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::ordered_json& in, ReferenceDecoder& references)
        : in(in), references(references) {}

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Rect& value) override;
    void Field(std::string_view name, std::vector<int>& values) override;
    void Field(std::string_view name, std::vector<float>& values) override;
    void Field(std::string_view name, std::vector<std::string>& values) override;
    using FieldVisitor::Field;

    // Throws FieldError for the first key that is neither a visited field nor in allowed.
    void RejectUnknownKeys(std::initializer_list<std::string_view> allowed) const;

    // The readers of single values, shared with the scene file's own keys.
    static float ReadFloat(const std::string& name, const nlohmann::ordered_json& value);
    static Vector3 ReadVector3(const std::string& name, const nlohmann::ordered_json& value);
    static bool ReadBool(const std::string& name, const nlohmann::ordered_json& value);
    static std::string ReadString(const std::string& name, const nlohmann::ordered_json& value);

protected:
    void Choice(std::string_view name, int& index, std::span<const std::string_view> names) override;
    void ObjectReference(std::string_view name, SceneObject*& target) override;
    void ObjectReferences(std::string_view name, std::vector<SceneObject*>& targets) override;
    void ComponentReference(std::string_view name, Component*& target, ComponentKind kind) override;
    void ComponentReferences(std::string_view name, std::vector<Component*>& targets,
                             ComponentKind kind) override;

private:
    // The value of a visited field, or null when the object does not set it.
    const nlohmann::ordered_json* Find(std::string_view name);
    template <typename T, typename Read>
    void ReadList(std::string_view name, std::vector<T>& values, Read read);

    const nlohmann::ordered_json& in;
    ReferenceDecoder& references;
    std::set<std::string, std::less<>> visited;
};

} // namespace Engine
