#include "server/core/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace Zintra::Server {

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    Separate();
    AppendQuoted(name);
    out_ += ':';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    Separate();
    AppendQuoted(value);
    return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    Separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
    return *this;
}

void JsonWriter::Separate() {
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
}

void JsonWriter::AppendQuoted(std::string_view value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out_ += '"';
        out_ += value;
        out_ += '"';
        return;
    }
    // Escapes, other scripts and broken UTF-8 are rare in answers: the library writes those, so their
    // form cannot drift from the documents' form.
    out_ +=
        nlohmann::ordered_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Zintra::Server
