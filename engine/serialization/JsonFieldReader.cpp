/*
 * Fills a component's fields from one JSON object. Each visit looks up its key through Find,
 * checks the kind of the value before converting it, and leaves the field alone when the key is
 * absent. Find also records the visited names, which RejectUnknownKeys later compares with the
 * object's keys, so the fields have to be described first. Lists go through ReadList and
 * references through the decoder, and a bad value ends the read with a FieldError that carries the
 * field's name.
 */
#include "engine/serialization/JsonFieldReader.h"

#include "engine/serialization/FieldError.h"

#include <algorithm>
#include <limits>

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {
// Shows the offending value as JSON text. It never returns, so the readers can convert right after
// their check.
[[noreturn]] void WrongKind(const std::string& name, const char* expected, const Json& value) {
    throw FieldError(name, std::string("expected ") + expected + ", found " + value.dump());
}

// Only numbers stored as integers pass: 2 is accepted, 2.0 is not.
int ReadInt(const std::string& name, const Json& value) {
    if (!value.is_number_integer()) {
        WrongKind(name, "a whole number", value);
    }
    // The parser keeps non-negative integers as unsigned 64-bit values and negative ones as
    // signed, so each is tested in its own type. Read as signed, 18446744073709551615 would become
    // -1 and pass. 2147483647 fits, 2147483648 does not.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        WrongKind(name, "a whole number that fits 32 bits", value);
    }
    return static_cast<int>(value.get<std::int64_t>());
}

// Both bounds are inclusive. Callers index the result without a further check, so minimum must
// cover each index they use unconditionally.
std::vector<float> ReadNumbers(const std::string& name, const Json& value, size_t minimum, size_t maximum,
                               const char* expected) {
    if (!value.is_array() || value.size() < minimum || value.size() > maximum ||
        !std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_number(); })) {
        WrongKind(name, expected, value);
    }
    std::vector<float> numbers;
    for (const Json& item : value) {
        numbers.push_back(item.get<float>());
    }
    return numbers;
}
} // namespace

float JsonFieldReader::ReadFloat(const std::string& name, const Json& value) {
    if (!value.is_number()) {
        WrongKind(name, "a number", value);
    }
    return value.get<float>();
}

bool JsonFieldReader::ReadBool(const std::string& name, const Json& value) {
    if (!value.is_boolean()) {
        WrongKind(name, "true or false", value);
    }
    return value.get<bool>();
}

std::string JsonFieldReader::ReadString(const std::string& name, const Json& value) {
    if (!value.is_string()) {
        WrongKind(name, "text", value);
    }
    return value.get<std::string>();
}

// A missing z becomes 0 and is not taken from an earlier value: [3, 4] gives (3, 4, 0).
Vector3 JsonFieldReader::ReadVector3(const std::string& name, const Json& value) {
    const auto n = ReadNumbers(name, value, 2, 3, "[x, y] or [x, y, z]");
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}

const Json* JsonFieldReader::Find(std::string_view name) {
    // The name is recorded even when the key is absent, which does no harm because
    // RejectUnknownKeys walks only the keys that are present.
    visited.emplace(name);
    const auto found = in.find(std::string(name));
    return found == in.end() ? nullptr : &*found;
}

// Call this after DescribeFields; before it, the keys of real fields would be reported too. The
// allowed names are for keys that the caller handles itself.
void JsonFieldReader::RejectUnknownKeys(std::initializer_list<std::string_view> allowed) const {
    for (const auto& [key, value] : in.items()) {
        if (!visited.contains(key) && std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw FieldError(key, "unknown field");
        }
    }
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    if (const Json* found = Find(name)) {
        value = ReadBool(std::string(name), *found);
    }
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    if (const Json* found = Find(name)) {
        value = ReadInt(std::string(name), *found);
    }
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    if (const Json* found = Find(name)) {
        value = ReadFloat(std::string(name), *found);
    }
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    if (const Json* found = Find(name)) {
        if (!found->is_number()) {
            WrongKind(std::string(name), "a number", *found);
        }
        // Converted directly, since a detour through ReadFloat would lose the extra precision of a
        // double.
        value = found->get<double>();
    }
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    if (const Json* found = Find(name)) {
        value = ReadString(std::string(name), *found);
    }
}

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    if (const Json* found = Find(name)) {
        const auto n = ReadNumbers(std::string(name), *found, 2, 2, "[x, y]");
        value = {n[0], n[1]};
    }
}

void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    if (const Json* found = Find(name)) {
        value = ReadVector3(std::string(name), *found);
    }
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    const Json* found = Find(name);
    if (found == nullptr) {
        return;
    }
    if (found->is_string()) {
        // Text that does not parse as a color leaves this branch and reaches the error at the end.
        if (auto color = Color::TryFromHex(found->get<std::string>())) {
            value = *color;
            return;
        }
    } else if (found->is_array()) {
        // Three numbers mean an opaque color: [1, 0.5, 0] gets alpha 1. A list of another length
        // already throws here.
        const auto n = ReadNumbers(std::string(name), *found, 3, 4, "\"#RRGGBB[AA]\" or [r, g, b, a]");
        value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
        return;
    }
    WrongKind(std::string(name), "\"#RRGGBB[AA]\" or [r, g, b, a]", *found);
}

void JsonFieldReader::Field(std::string_view name, Rect& value) {
    if (const Json* found = Find(name)) {
        const auto n = ReadNumbers(std::string(name), *found, 4, 4, "[x, y, width, height]");
        value = {n[0], n[1], n[2], n[3]};
    }
}

// Passes the field's name to read for each item, so an error in an item names the list's field. An
// empty JSON list empties the vector, while an absent key leaves it as it was.
template <typename T, typename Read>
void JsonFieldReader::ReadList(std::string_view name, std::vector<T>& values, Read read) {
    const Json* found = Find(name);
    if (found == nullptr) {
        return;
    }
    const std::string key(name);
    if (!found->is_array()) {
        WrongKind(key, "a list", *found);
    }
    // Collected apart from the target, so a bad item in the middle throws before the field has
    // changed.
    std::vector<T> result;
    for (const Json& item : *found) {
        result.push_back(read(key, item));
    }
    values = std::move(result);
}

void JsonFieldReader::Field(std::string_view name, std::vector<int>& values) {
    ReadList(name, values, ReadInt);
}

void JsonFieldReader::Field(std::string_view name, std::vector<float>& values) {
    ReadList(name, values, ReadFloat);
}

void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& values) {
    ReadList(name, values, ReadString);
}

// The text must equal one of the names exactly, and its position becomes the index. With the names
// "Left", "Center" and "Right", the text "Center" gives 1. Anything else, numbers included, ends
// in an error that lists the choices.
void JsonFieldReader::Choice(std::string_view name, int& index, std::span<const std::string_view> names) {
    const Json* found = Find(name);
    if (found == nullptr) {
        return;
    }
    if (found->is_string()) {
        const auto text = found->get<std::string>();
        const auto match = std::find(names.begin(), names.end(), text);
        if (match != names.end()) {
            index = static_cast<int>(match - names.begin());
            return;
        }
    }
    std::string expected = "one of";
    for (const auto& choice : names) {
        expected += " \"" + std::string(choice) + "\"";
    }
    WrongKind(std::string(name), expected.c_str(), *found);
}

void JsonFieldReader::ObjectReference(std::string_view name, SceneObject*& target) {
    if (const Json* found = Find(name)) {
        try {
            // An explicit null clears the reference, unlike an absent key, which keeps the present
            // target.
            target = found->is_null() ? nullptr : references.DecodeObject(*found);
        } catch (const FieldError& error) {
            // The decoder does not know which field it works for, so its message is thrown again
            // under the field's name.
            throw FieldError(std::string(name), error.what());
        }
    }
}

void JsonFieldReader::ObjectReferences(std::string_view name, std::vector<SceneObject*>& targets) {
    ReadList(name, targets, [this](const std::string& key, const Json& item) -> SceneObject* {
        try {
            // A null item stays in the list as a null pointer, so the later items keep their
            // positions.
            return item.is_null() ? nullptr : references.DecodeObject(item);
        } catch (const FieldError& error) {
            throw FieldError(key, error.what());
        }
    });
}

void JsonFieldReader::ComponentReference(std::string_view name, Component*& target, ComponentKind kind) {
    if (const Json* found = Find(name)) {
        try {
            // The kind has to reach the decoder because FieldVisitor::Reference casts the result
            // to the field's class without checking it again.
            target = found->is_null() ? nullptr : references.DecodeComponent(*found, kind);
        } catch (const FieldError& error) {
            throw FieldError(std::string(name), error.what());
        }
    }
}

void JsonFieldReader::ComponentReferences(std::string_view name, std::vector<Component*>& targets,
                                          ComponentKind kind) {
    ReadList(name, targets, [this, kind](const std::string& key, const Json& item) -> Component* {
        try {
            return item.is_null() ? nullptr : references.DecodeComponent(item, kind);
        } catch (const FieldError& error) {
            throw FieldError(key, error.what());
        }
    });
}

} // namespace Engine
