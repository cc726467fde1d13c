#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace Zintra::Server {

// JSON text a call wrote itself with JsonWriter.
struct JsonText {
    std::string text;
};

// The "data" of a successful answer: a document, or the text of one. The calls answered most often
// (boards, profiles) write text, which costs a fraction of building a document and writing it out.
using CallResult = std::variant<nlohmann::ordered_json, JsonText>;

} // namespace Zintra::Server
