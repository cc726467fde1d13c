/*
 * Typed access to the fields of a JSON body. Every getter goes through Find, which folds missing
 * and null into one case; the optional getters then check the type, and the required ones turn an
 * absent value into an error. The body is held by reference, so it must outlive this object.
 */
#include "server/core/RequestFields.h"

#include "server/core/ApiError.h"

namespace Zintra::Server {

bool RequestFields::Has(const char* name) const {
    return Find(name) != nullptr;
}

const nlohmann::ordered_json* RequestFields::Find(const char* name) const {
    const auto it = body_.find(name);
    // For a body that is not an object, find also gives end(), so each field then counts as
    // absent.
    if (it == body_.end() || it->is_null()) {
        return nullptr;
    }
    // Points into the body itself and holds only while the body is unchanged.
    return &*it;
}

std::string RequestFields::RequiredString(const char* name) const {
    auto value = OptionalString(name);
    // A value of the wrong type has already thrown here, so an empty result can only mean absent
    // or null.
    if (!value) {
        throw ApiError::InvalidParams(name, "is required");
    }
    return *value;
}

std::optional<std::string> RequestFields::OptionalString(const char* name) const {
    const nlohmann::ordered_json* value = Find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw ApiError::InvalidParams(name, "must be a string");
    }
    return value->get<std::string>();
}

bool RequestFields::OptionalBool(const char* name, bool fallback) const {
    const nlohmann::ordered_json* value = Find(name);
    // The fallback stands in for an absent field only; a string such as "true" is refused below.
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw ApiError::InvalidParams(name, "must be a boolean");
    }
    return value->get<bool>();
}

std::int64_t RequestFields::RequiredInteger(const char* name) const {
    auto value = OptionalInteger(name);
    if (!value) {
        throw ApiError::InvalidParams(name, "is required");
    }
    return *value;
}

std::optional<std::int64_t> RequestFields::OptionalInteger(const char* name) const {
    const nlohmann::ordered_json* value = Find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Goes by how the number was parsed: 5 passes, while 5.0 is a floating-point value and is
    // refused.
    if (value->is_number_integer()) {
        // Values above INT64_MAX are held as unsigned, and get would convert them without a check:
        // 9223372036854775808 would come out negative.
        if (value->is_number_unsigned() &&
            value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            throw ApiError::InvalidParams(name, "is out of range");
        }
        return value->get<std::int64_t>();
    }
    throw ApiError::InvalidParams(name, "must be an integer");
}

std::optional<std::vector<std::string>> RequestFields::OptionalStringList(const char* name) const {
    const nlohmann::ordered_json* value = Find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        throw ApiError::InvalidParams(name, "must be a list of strings");
    }
    // An empty array gives an empty list, which callers can tell from nullopt for an absent field.
    std::vector<std::string> items;
    for (const auto& item : *value) {
        // One bad item refuses the whole list; null counts as bad here, unlike a null field.
        if (!item.is_string()) {
            throw ApiError::InvalidParams(name, "must be a list of strings");
        }
        items.push_back(item.get<std::string>());
    }
    return items;
}

} // namespace Zintra::Server
