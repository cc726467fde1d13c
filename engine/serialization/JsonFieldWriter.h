/*
 * Declares the visitor that saves fields as JSON. It owns neither the output object nor the
 * encoder, so both must outlive it, and the output grows by one key per new field name.
 */
#pragma once

#include "engine/serialization/FieldVisitor.h"
#include "engine/serialization/ReferenceEncoder.h"

#include <nlohmann/json.hpp>

namespace Engine {

// Writes every visited field into a JSON object, in table order.
class JsonFieldWriter : public FieldVisitor {
public:
    // The output may already hold keys; the new fields are added behind them, as SceneFile does
    // after "type" and "enabled".
    JsonFieldWriter(nlohmann::ordered_json& out, ReferenceEncoder& references)
        : out(out), references(references) {}

    // The parameters are mutable references only because the interface is shared with visitors
    // that read; this class leaves the values unchanged.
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

    // A float as the shortest decimal that reads back as the same float ("0.1", not 0.10000000149...).
    static nlohmann::ordered_json Number(float value);

protected:
    void Choice(std::string_view name, int& index, std::span<const std::string_view> names) override;
    void ObjectReference(std::string_view name, SceneObject*& target) override;
    void ObjectReferences(std::string_view name, std::vector<SceneObject*>& targets) override;
    void ComponentReference(std::string_view name, Component*& target, ComponentKind kind) override;
    void ComponentReferences(std::string_view name, std::vector<Component*>& targets,
                             ComponentKind kind) override;

private:
    // Adds the key at the end, or returns the present value so that a repeated name overwrites it.
    // Assign to the result at once: ordered_json keeps its entries in a vector, so adding another
    // key can invalidate the reference.
    nlohmann::ordered_json& Slot(std::string_view name) { return out[std::string(name)]; }

    nlohmann::ordered_json& out;
    ReferenceEncoder& references;
};

} // namespace Engine
