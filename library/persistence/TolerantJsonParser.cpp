/*
 * Parses JSON text that may contain bytes that are not UTF-8. Valid text goes straight to the JSON
 * parser. Otherwise Parse swaps the stray bytes for a marker chosen by UnusedMarker, parses the
 * result, and lets PutStrayBytesBack turn the markers in string values into 0xFF.
 */
#include "library/persistence/TolerantJsonParser.h"

#include "engine/core/Utf8.h"

#include <optional>
#include <string>

namespace Orvalis::Serialization {

namespace {

using Json = nlohmann::ordered_json;

// 0xFF occurs in no valid UTF-8, so a string holding it fails a later validity check.
constexpr char STRAY_BYTE = '\xFF';

// The UTF-8 form of a noncharacter that does not occur in the text: it stands in for each stray
// byte while the parser reads, and cannot be mistaken for anything the text held.
std::optional<std::string> UnusedMarker(std::string_view text) {
    // These 32 code points take three bytes each; U+FDD0 becomes EF B7 90.
    for (char32_t point = 0xFDD0; point <= 0xFDEF; ++point) {
        std::string marker = {static_cast<char>(0xE0 | (point >> 12)),
                              static_cast<char>(0x80 | ((point >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (point & 0x3F))};
        if (text.find(marker) == std::string_view::npos) {
            return marker;
        }
    }
    return std::nullopt;
}

void PutStrayBytesBack(Json& json, const std::string& marker) {
    if (json.is_string()) {
        auto& text = json.get_ref<std::string&>();
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            text.replace(at, marker.size(), 1, STRAY_BYTE);
        }
    } else if (json.is_structured()) {
        for (auto& element : json) {
            PutStrayBytesBack(element, marker);
        }
    }
}

} // namespace

Json TolerantJsonParser::Parse(std::string_view text) {
    if (Engine::Utf8::IsValid(text)) {
        return Json::parse(text);
    }
    std::optional<std::string> marker = UnusedMarker(text);
    if (!marker) {
        return Json::parse(text);
    }
    std::string marked;
    // A marker is two bytes longer than the byte it replaces, so this leaves room for four.
    marked.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size();) {
        size_t length = Engine::Utf8::CharacterLength(text, at);
        // Zero means no valid character starts here. The bytes 61 FF 62 become 61 EF B7 90 62, and
        // 61 FF 62 again after parsing.
        if (length == 0) {
            marked += *marker;
            ++at;
        } else {
            marked.append(text.substr(at, length));
            at += length;
        }
    }
    Json json = Json::parse(marked);
    PutStrayBytesBack(json, *marker);
    return json;
}

} // namespace Orvalis::Serialization
