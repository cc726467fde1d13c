/*
 * Turns a component's fields into keys of a JSON object, one assignment to Slot per field.
 * Single-precision values pass through Number first, and references go to the encoder unless they
 * are null. The lists have the element order that JsonFieldReader expects, so both must change
 * together.
 */
#include "engine/serialization/JsonFieldWriter.h"

#include "engine/core/FloatText.h"

#include <cstdlib>

namespace Engine {

using Json = nlohmann::ordered_json;

// The JSON value holds a double. Widening the float directly would bring its rounding error into
// the output, while parsing the short text yields the double nearest to that decimal, which prints
// short again.
Json JsonFieldWriter::Number(float value) {
    return std::strtod(FloatText::Shortest(value).c_str(), nullptr);
}

void JsonFieldWriter::Field(std::string_view name, bool& value) {
    Slot(name) = value;
}
void JsonFieldWriter::Field(std::string_view name, int& value) {
    Slot(name) = value;
}
void JsonFieldWriter::Field(std::string_view name, float& value) {
    Slot(name) = Number(value);
}
void JsonFieldWriter::Field(std::string_view name, double& value) {
    Slot(name) = value;
}
void JsonFieldWriter::Field(std::string_view name, std::string& value) {
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
    Slot(name) = Json::array({Number(value.x), Number(value.y)});
}

void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
    Slot(name) = Json::array({Number(value.x), Number(value.y), Number(value.z)});
}

// Written as four numbers with alpha included, never as hex text; the reader accepts both forms.
void JsonFieldWriter::Field(std::string_view name, Color& value) {
    Slot(name) = Json::array({Number(value.r), Number(value.g), Number(value.b), Number(value.a)});
}

void JsonFieldWriter::Field(std::string_view name, Rect& value) {
    Slot(name) = Json::array({Number(value.x), Number(value.y), Number(value.width), Number(value.height)});
}

void JsonFieldWriter::Field(std::string_view name, std::vector<int>& values) {
    Slot(name) = values;
}

void JsonFieldWriter::Field(std::string_view name, std::vector<float>& values) {
    // Starts as an explicit array because a default JSON value is null: an empty vector must come
    // out as [], which the reader takes as a list.
    Json list = Json::array();
    for (float value : values) {
        list.push_back(Number(value));
    }
    Slot(name) = std::move(list);
}

void JsonFieldWriter::Field(std::string_view name, std::vector<std::string>& values) {
    Slot(name) = values;
}

void JsonFieldWriter::Choice(std::string_view name, int& index, std::span<const std::string_view> names) {
    // An index without a name is written as the bare number instead of reading past the names.
    // With three names, 2 gives the last name and 3 gives the number 3.
    if (index >= 0 && static_cast<size_t>(index) < names.size()) {
        Slot(name) = std::string(names[static_cast<size_t>(index)]);
    } else {
        Slot(name) = index;
    }
}

void JsonFieldWriter::ObjectReference(std::string_view name, SceneObject*& target) {
    // The key is written even for no target, as a JSON null that the reader turns back into a null
    // pointer.
    Slot(name) = target == nullptr ? Json(nullptr) : references.Encode(*target);
}

void JsonFieldWriter::ObjectReferences(std::string_view name, std::vector<SceneObject*>& targets) {
    Json list = Json::array();
    for (SceneObject* target : targets) {
        list.push_back(target == nullptr ? Json(nullptr) : references.Encode(*target));
    }
    Slot(name) = std::move(list);
}

// The kind is ignored here: it restricts what a reader may store, and this target is already set.
void JsonFieldWriter::ComponentReference(std::string_view name, Component*& target, ComponentKind) {
    Slot(name) = target == nullptr ? Json(nullptr) : references.Encode(*target);
}

void JsonFieldWriter::ComponentReferences(std::string_view name, std::vector<Component*>& targets,
                                          ComponentKind) {
    Json list = Json::array();
    for (Component* target : targets) {
        list.push_back(target == nullptr ? Json(nullptr) : references.Encode(*target));
    }
    Slot(name) = std::move(list);
}

} // namespace Engine
