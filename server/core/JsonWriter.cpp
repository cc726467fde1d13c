#include "server/core/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Zintra::Server {

JsonWriter::JsonWriter(std::size_t expectedSize) : text_(expectedSize, '\0') {}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    Put('{');
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    Put('}');
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    Put('[');
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Put(']');
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    Separate();
    PutQuoted(name);
    Put(':');
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    Separate();
    PutQuoted(value);
    return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    Separate();
    constexpr std::size_t MOST_DIGITS = 20;
    char* at = Room(MOST_DIGITS);
    used_ = static_cast<std::size_t>(std::to_chars(at, at + MOST_DIGITS, value).ptr - text_.data());
    return *this;
}

std::string JsonWriter::Finish() {
    text_.resize(used_);
    used_ = 0;
    first_ = true;
    return std::move(text_);
}

char* JsonWriter::Room(std::size_t count) {
    if (used_ + count > text_.size()) {
        text_.resize(std::max(text_.size() * 2, used_ + count));
    }
    return text_.data() + used_;
}

void JsonWriter::Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
}

void JsonWriter::Separate() {
    if (!first_) {
        Put(',');
    }
    first_ = false;
}

void JsonWriter::PutQuoted(std::string_view value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        // Escapes, other scripts and broken UTF-8 are rare in answers: the library writes those, so their
        // form cannot drift from the documents' form.
        Put(nlohmann::ordered_json(value).dump(-1, ' ', false,
                                               nlohmann::ordered_json::error_handler_t::replace));
        return;
    }
    char* at = Room(value.size() + 2);
    at[0] = '"';
    std::memcpy(at + 1, value.data(), value.size());
    at[value.size() + 1] = '"';
    used_ += value.size() + 2;
}

} // namespace Zintra::Server
