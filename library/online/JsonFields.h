#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// A result whose fields do not have the types of the protocol.
class ResultFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading the fields of a result: a required field that is missing or of the wrong type throws
// ResultFormatError; an optional one reads as none when missing or null.
namespace JsonFields {

using Json = nlohmann::json;

const Json& Required(const Json& object, const char* key);
std::string RequiredString(const Json& object, const char* key);
int RequiredInt(const Json& object, const char* key);
bool RequiredBool(const Json& object, const char* key);
double RequiredNumber(const Json& object, const char* key);
std::optional<std::string> OptionalString(const Json& object, const char* key);
std::optional<int> OptionalInt(const Json& object, const char* key);
std::optional<bool> OptionalBool(const Json& object, const char* key);
// The array under key (empty when missing or null), each element read by readItem.
template <class T, class ReadItem>
std::vector<T> OptionalList(const Json& object, const char* key, ReadItem readItem) {
    std::vector<T> items;
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return items;
    }
    if (!found->is_array()) {
        throw ResultFormatError(std::string(key) + " is not a list");
    }
    for (const Json& item : *found) {
        items.push_back(readItem(item));
    }
    return items;
}
std::vector<std::string> OptionalStringList(const Json& object, const char* key);
std::map<std::string, std::string> OptionalStringMap(const Json& object, const char* key);

} // namespace JsonFields

} // namespace Orvalis::Cloud::PlayfabIntegration
