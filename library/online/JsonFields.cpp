/*
 * Reads typed fields out of a JSON object and throws ResultFormatError, usually naming the field,
 * when a value does not fit. Find treats a missing key and a null alike as no value; Required
 * turns that into an error, and the optional readers of single values turn it into none. A value
 * that is present passes the same type check either way, so an optional field of the wrong type
 * throws as well.
 */
#include "library/online/JsonFields.h"

#include <limits>

namespace Orvalis::Cloud::PlayfabIntegration::JsonFields {

namespace {

const Json* Find(const Json& object, const char* key) {
    if (!object.is_object()) {
        throw ResultFormatError("a result is not an object");
    }
    auto found = object.find(key);
    // The pointer leads into object, so it and the reference Required returns hold only as long as
    // that JSON stays alive and unchanged.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

int ToInt(const Json& value, const char* key) {
    // True for signed and unsigned whole numbers alike; 5 passes, while 5.0 is stored as a
    // floating-point value and is refused.
    if (!value.is_number_integer()) {
        throw ResultFormatError(std::string(key) + " is not a whole number");
    }
    // Compared as unsigned first, because a huge value read as signed could wrap into range:
    // 18446744073709551615 would become -1.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            throw ResultFormatError(std::string(key) + " is out of range");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    auto number = value.get<std::int64_t>();
    // Tested before the cast, which would otherwise change the value: -2147483648 passes and
    // -2147483649 throws.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw ResultFormatError(std::string(key) + " is out of range");
    }
    return static_cast<int>(number);
}

} // namespace

const Json& Required(const Json& object, const char* key) {
    const Json* value = Find(object, key);
    if (!value) {
        throw ResultFormatError(std::string(key) + " is missing");
    }
    return *value;
}

std::string RequiredString(const Json& object, const char* key) {
    const Json& value = Required(object, key);
    if (!value.is_string()) {
        throw ResultFormatError(std::string(key) + " is not a text");
    }
    return value.get<std::string>();
}

int RequiredInt(const Json& object, const char* key) {
    return ToInt(Required(object, key), key);
}

bool RequiredBool(const Json& object, const char* key) {
    const Json& value = Required(object, key);
    if (!value.is_boolean()) {
        throw ResultFormatError(std::string(key) + " is not true or false");
    }
    return value.get<bool>();
}

double RequiredNumber(const Json& object, const char* key) {
    const Json& value = Required(object, key);
    // Whole numbers are accepted too, so 5 is read as 5.0.
    if (!value.is_number()) {
        throw ResultFormatError(std::string(key) + " is not a number");
    }
    return value.get<double>();
}

std::optional<std::string> OptionalString(const Json& object, const char* key) {
    // Only a missing or null field gives none; a number under key still throws in RequiredString.
    return Find(object, key) ? std::optional(RequiredString(object, key)) : std::nullopt;
}

std::optional<int> OptionalInt(const Json& object, const char* key) {
    return Find(object, key) ? std::optional(RequiredInt(object, key)) : std::nullopt;
}

std::optional<bool> OptionalBool(const Json& object, const char* key) {
    return Find(object, key) ? std::optional(RequiredBool(object, key)) : std::nullopt;
}

std::vector<std::string> OptionalStringList(const Json& object, const char* key) {
    return OptionalList<std::string>(object, key, [key](const Json& item) {
        // A single bad element fails the whole list, and a null inside it counts as bad, although
        // a null in place of the list reads as empty.
        if (!item.is_string()) {
            throw ResultFormatError(std::string(key) + " holds something that is not a text");
        }
        return item.get<std::string>();
    });
}

std::map<std::string, std::string> OptionalStringMap(const Json& object, const char* key) {
    std::map<std::string, std::string> values;
    const Json* found = Find(object, key);
    if (!found) {
        return values;
    }
    if (!found->is_object()) {
        throw ResultFormatError(std::string(key) + " is not an object");
    }
    for (const auto& [name, value] : found->items()) {
        // Here too a null value inside the map throws, while a null map reads as empty. The
        // message joins both names, as in Data.Level for the entry Level under Data.
        if (!value.is_string()) {
            throw ResultFormatError(std::string(key) + "." + name + " is not a text");
        }
        values.emplace(name, value.get<std::string>());
    }
    return values;
}

} // namespace Orvalis::Cloud::PlayfabIntegration::JsonFields
