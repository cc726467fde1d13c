#include "server/core/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Zintra::Server {

namespace {

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

// The high bit of each byte of `word` that is below `limit` (at most 0x80) or has its own high bit set.
constexpr std::uint64_t BelowOrHigh(std::uint64_t word, std::uint64_t limit) {
    return ((word - EVERY_BYTE * limit) | word) & HIGH_BITS;
}

constexpr std::uint64_t Zero(std::uint64_t word) {
    return (word - EVERY_BYTE) & ~word & HIGH_BITS;
}

// Text that JSON writes as it is: printable ASCII without quotes or backslashes. Eight bytes at a time,
// as every name and id of an answer passes here.
bool IsPlain(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((BelowOrHigh(word, 0x20) | Zero(word ^ (EVERY_BYTE * '"')) | Zero(word ^ (EVERY_BYTE * '\\'))) !=
            0) {
            return false;
        }
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
}

} // namespace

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

JsonWriter& JsonWriter::Key(FieldName name) {
    Separate();
    const std::string_view text = name.View();
    char* at = Room(text.size() + 3);
    at[0] = '"';
    std::memcpy(at + 1, text.data(), text.size());
    at[text.size() + 1] = '"';
    at[text.size() + 2] = ':';
    used_ += text.size() + 3;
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

void JsonWriter::Grow(std::size_t count) {
    text_.resize(std::max(text_.size() * 2, used_ + count));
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
    if (!IsPlain(value)) {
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
