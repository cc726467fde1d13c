#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zintra::Server {

// A field name of the protocol, known when the program is built: plain ASCII that needs no escapes (a
// name that would does not compile), so it is written as it is.
class FieldName {
public:
    // Not explicit: call sites write the name as a literal.
    consteval FieldName(const char* name) : name_(name) {
        for (const char* c = name; *c != '\0'; ++c) {
            if (*c < 0x20 || *c > 0x7E || *c == '"' || *c == '\\') {
                throw "a field name must be plain ASCII";
            }
        }
    }
    [[nodiscard]] constexpr std::string_view View() const { return name_; }

private:
    std::string_view name_;
};

// Writes JSON text straight into a string, for answers sent so often that building a document first
// shows in their cost. The text is byte for byte what nlohmann's dump(-1, ' ', false, replace) writes for
// the same document: answers keep one form whichever way they were made.
class JsonWriter {
public:
    // `expectedSize`: about what the text will take, so it grows once or never.
    explicit JsonWriter(std::size_t expectedSize = 256);

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(FieldName name);
    JsonWriter& String(std::string_view value);
    JsonWriter& Integer(std::int64_t value);

    // The text written; the writer is empty afterwards.
    [[nodiscard]] std::string Finish();

private:
    // Room for `count` more characters at the end of what is written.
    char* Room(std::size_t count) {
        if (used_ + count > text_.size()) {
            Grow(count);
        }
        return text_.data() + used_;
    }
    void Grow(std::size_t count);
    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    void Put(std::string_view text);
    // The comma before every value but the first of its object or array.
    void Separate();
    void PutQuoted(std::string_view value);

    // Grown ahead in steps; only the first used_ characters are written.
    std::string text_;
    std::size_t used_ = 0;
    // Nothing written yet in the innermost object or array, or a key was just written.
    bool first_ = true;
};

} // namespace Zintra::Server
