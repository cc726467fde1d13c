#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace Orvalis::Serialization {

// Parses JSON text whose strings may hold stray bytes (not UTF-8), as a hand-edited file can. The
// JSON parser refuses the whole text for one such byte; here each string that held one keeps a
// stray 0xFF in its place instead, so a reader can refuse that one value and take the rest.
// Throws nlohmann::json::parse_error for text that is not JSON, as the parser does.
class TolerantJsonParser {
public:
    static nlohmann::ordered_json Parse(std::string_view text);
};

} // namespace Orvalis::Serialization
