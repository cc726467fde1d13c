#pragma once

#include "engine/core/Utf8.h"
#include "library/persistence/SavedField.h"
#include "library/persistence/SerializationError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Orvalis::Serialization {

using Json = nlohmann::ordered_json;

// Writes plain records as JSON and reads JSON back over them, driven by each
// record's SavedFields() table. A record is an object with its keys in table
// order, a std::vector an array, an empty std::optional null (so a text that is
// none stays apart from an empty one).
//
// Reading overwrites in place: a key that is present replaces its field (a list
// whole), an absent key leaves the field as it was, an unknown key is ignored.
// The whole text is checked against the record before anything is assigned, so
// text that does not fit throws SerializationError and leaves the target as it was.
class JsonSerializer {
public:
    template <class T> static Json ToJson(const T& value);

    // Compact text (no indentation). Text fields that are not valid UTF-8 are
    // written with replacement characters rather than failing the save.
    template <class T> static std::string ToJsonText(const T& value) { return Dump(ToJson(value)); }

    static std::string Dump(const Json& json) {
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    template <class T> static void FromJson(const Json& json, T& target) {
        Read<T>(json, nullptr);
        Read<T>(json, &target);
    }

    // Throws nlohmann::json::parse_error for text that is not JSON.
    template <class T> static void FromJsonText(std::string_view text, T& target) {
        FromJson(Json::parse(text), target);
    }

    template <class T> static T NewFromJsonText(std::string_view text) {
        T value{};
        FromJsonText(text, value);
        return value;
    }

    // Reads what fits and passes over the rest, for files a person may have edited: a field whose
    // value does not fit keeps what it had, a list element that does not fit is left out of its list,
    // and a nested record is read field by field the same way. Returns a line per value passed over,
    // named by its path ("raceRecords[2]: raceTime: number out of range"). Throws SerializationError
    // only when json is not an object.
    template <SavedRecord T> static std::vector<std::string> FromJsonLenient(const Json& json, T& target) {
        if (!json.is_object()) {
            throw SerializationError("expected an object");
        }
        std::vector<std::string> passedOver;
        ReadLenient(json, target, "", passedOver);
        return passedOver;
    }

    // Whether the object carries a key for every saved field of T.
    template <SavedRecord T> static bool HasEveryField(const Json& json) {
        if (!json.is_object()) {
            return false;
        }
        return std::apply([&](const auto&... field) { return (json.contains(field.key) && ...); },
                          T::SavedFields());
    }

private:
    template <class T> struct IsVector : std::false_type {};
    template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {};

    template <class T> struct IsOptional : std::false_type {};
    template <class U> struct IsOptional<std::optional<U>> : std::true_type {};

    template <class> static constexpr bool unsupported = false;

    // With a null target only checks that the JSON fits T; the second pass then
    // cannot fail half way.
    template <class T> static void Read(const Json& json, T* target);

    template <class Integer> static Integer ReadInteger(const Json& json);

    template <class T>
    static void ReadLenient(const Json& json, T& target, const std::string& path,
                            std::vector<std::string>& passedOver);
};

template <class T> Json JsonSerializer::ToJson(const T& value) {
    if constexpr (SavedRecord<T>) {
        Json object = Json::object();
        std::apply([&](const auto&... field) { ((object[field.key] = ToJson(value.*(field.member))), ...); },
                   T::SavedFields());
        return object;
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) {
            array.push_back(ToJson(item));
        }
        return array;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else {
        static_assert(unsupported<T>, "type has no JSON form: give it a SavedFields() table");
    }
}

template <class T> void JsonSerializer::Read(const Json& json, T* target) {
    if constexpr (SavedRecord<T>) {
        if (!json.is_object()) {
            throw SerializationError("expected an object");
        }
        auto readField = [&](const auto& field) {
            auto found = json.find(field.key);
            if (found == json.end()) {
                return;
            }
            try {
                Read(*found, target ? &(target->*(field.member)) : nullptr);
            } catch (const SerializationError& error) {
                throw SerializationError(std::string(field.key) + ": " + error.what());
            }
        };
        std::apply([&](const auto&... field) { (readField(field), ...); }, T::SavedFields());
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            throw SerializationError("expected an array");
        }
        T items;
        for (const auto& element : json) {
            typename T::value_type item{};
            Read(element, target ? &item : nullptr);
            if (target) {
                items.push_back(std::move(item));
            }
        }
        if (target) {
            *target = std::move(items);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            if (target) {
                target->reset();
            }
            return;
        }
        typename T::value_type inner{};
        Read(json, &inner);
        if (target) {
            *target = std::move(inner);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            throw SerializationError("expected true or false");
        }
        if (target) {
            *target = json.get<bool>();
        }
    } else if constexpr (std::is_integral_v<T>) {
        T value = ReadInteger<T>(json);
        if (target) {
            *target = value;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            throw SerializationError("expected a number");
        }
        // Converting a double the field cannot hold is undefined, and a value
        // that is not finite would be written back as null.
        auto value = json.get<double>();
        if (!std::isfinite(value) || std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            throw SerializationError("number out of range");
        }
        if (target) {
            *target = static_cast<T>(value);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            throw SerializationError("expected a text");
        }
        // Only a tolerant parse lets stray bytes through; a text that cannot be shown is no text.
        if (!Engine::Utf8::IsValid(json.get_ref<const std::string&>())) {
            throw SerializationError("not UTF-8 text");
        }
        if (target) {
            *target = json.get<std::string>();
        }
    } else {
        static_assert(unsupported<T>, "type has no JSON form: give it a SavedFields() table");
    }
}

template <class T>
void JsonSerializer::ReadLenient(const Json& json, T& target, const std::string& path,
                                 std::vector<std::string>& passedOver) {
    if constexpr (SavedRecord<T>) {
        if (!json.is_object()) {
            passedOver.push_back(path + ": expected an object");
            return;
        }
        auto readField = [&](const auto& field) {
            auto found = json.find(field.key);
            if (found != json.end()) {
                ReadLenient(*found, target.*(field.member), path.empty() ? field.key : path + "." + field.key,
                            passedOver);
            }
        };
        std::apply([&](const auto&... field) { (readField(field), ...); }, T::SavedFields());
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            passedOver.push_back(path + ": expected an array");
            return;
        }
        // An element is taken whole or not at all: half a race record would be a false record.
        T items;
        size_t index = 0;
        for (const auto& element : json) {
            try {
                typename T::value_type item{};
                Read(element, &item);
                items.push_back(std::move(item));
            } catch (const SerializationError& error) {
                passedOver.push_back(path + "[" + std::to_string(index) + "]: " + error.what());
            }
            ++index;
        }
        target = std::move(items);
    } else {
        try {
            Read<T>(json, nullptr);
            Read(json, &target);
        } catch (const SerializationError& error) {
            passedOver.push_back(path + ": " + error.what());
        }
    }
}

template <class Integer> Integer JsonSerializer::ReadInteger(const Json& json) {
    using Limits = std::numeric_limits<Integer>;
    if (!json.is_number_integer()) {
        throw SerializationError("expected a whole number");
    }
    if (json.is_number_unsigned() || json.get<std::int64_t>() >= 0) {
        auto value = json.is_number_unsigned() ? json.get<std::uint64_t>()
                                               : static_cast<std::uint64_t>(json.get<std::int64_t>());
        if (value <= static_cast<std::uint64_t>(Limits::max())) {
            return static_cast<Integer>(value);
        }
    } else if constexpr (Limits::is_signed) {
        auto value = json.get<std::int64_t>();
        if (value >= static_cast<std::int64_t>(Limits::min())) {
            return static_cast<Integer>(value);
        }
    }
    throw SerializationError("number out of range");
}

} // namespace Orvalis::Serialization
