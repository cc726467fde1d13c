#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zintra::Server {

// Writes JSON text straight into a string, for answers sent so often that building a document first
// shows in their cost. The text is byte for byte what nlohmann's dump(-1, ' ', false, replace) writes for
// the same document: answers keep one form whichever way they were made.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view value);
    JsonWriter& Integer(std::int64_t value);

private:
    // The comma before every value but the first of its object or array.
    void Separate();
    void AppendQuoted(std::string_view value);

    std::string& out_;
    // Nothing written yet in the innermost object or array, or a key was just written.
    bool first_ = true;
};

} // namespace Zintra::Server
