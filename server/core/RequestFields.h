#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zintra::Server {

// Reads the fields of a call's body with the protocol's rules: a missing required field or a field of
// the wrong type is InvalidParams naming the field; null counts as absent; unknown fields are ignored.
class RequestFields {
public:
    explicit RequestFields(const nlohmann::ordered_json& body) : body_(body) {}

    [[nodiscard]] bool Has(const char* name) const;
    [[nodiscard]] const nlohmann::ordered_json* Find(const char* name) const;

    [[nodiscard]] std::string RequiredString(const char* name) const;
    [[nodiscard]] std::optional<std::string> OptionalString(const char* name) const;
    [[nodiscard]] bool OptionalBool(const char* name, bool fallback) const;
    [[nodiscard]] std::int64_t RequiredInteger(const char* name) const;
    [[nodiscard]] std::optional<std::int64_t> OptionalInteger(const char* name) const;
    [[nodiscard]] std::optional<std::vector<std::string>> OptionalStringList(const char* name) const;

private:
    const nlohmann::ordered_json& body_;
};

} // namespace Zintra::Server
