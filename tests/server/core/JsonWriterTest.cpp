/*
 * Checks that JsonWriter produces, byte for byte, the text that nlohmann::json dumps for the same
 * value. One test sends single strings through both; the other spells out a nested document call
 * by call and compares it with the same document held as an ordered_json. The ordered kind keeps
 * members as they were inserted, so the comparison covers member order as well as escapes, commas
 * and brackets.
 */
#include "server/core/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using nlohmann::ordered_json;
using Zintra::Server::JsonWriter;

namespace {

// Indent -1 gives the compact form without line breaks, and false leaves valid non-ASCII text as
// UTF-8. The replace handler turns invalid bytes into U+FFFD, where the default one would throw on
// the broken texts below.
std::string AsTheLibraryWrites(const ordered_json& document) {
    return document.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

} // namespace

TEST(JsonWriterTest, WritesEveryTextAsTheLibraryWritesIt) {
    const std::string texts[] = {
        "",
        "Player 28583",
        "say \"hi\"",
        "back\\slash",
        "/slash",
        std::string("nul\0in", 6),
        "\b\f\n\r\t\x01\x1f",
        "del\x7f",
        "Zo\xc3\xab \xf0\x9f\xa5\xa7",
        "broken \xc3 in the middle",
        "cut at the end \xf0\x9f",
        "overlong \xc0\xaf and surrogate \xed\xa0\x80",
        "lone \x80\xbf continuations",
        // Eight bytes are looked at together: a byte to escape in each place of a word and after one.
        "0123456789ABCDEF",
        "01234567\"",
        "0123456789ABCDE\x01",
        "01234567\\89ABCDEF",
        "0123456\x7f"
        "89",
        "0123\xc3\xa9"
        "456789AB",
        "0123456789ABCDE\xff",
    };
    for (const auto& text : texts) {
        // On failure the text is printed with ASCII escapes, so control bytes and broken sequences
        // can be told apart in the log.
        EXPECT_EQ(JsonWriter(0).String(text).Finish(), AsTheLibraryWrites(text))
            << ordered_json(text).dump(-1, ' ', true, ordered_json::error_handler_t::replace);
    }
}

TEST(JsonWriterTest, WritesNestedObjectsAndArraysAsTheLibraryWritesThem) {
    const ordered_json document = {
        {"Leaderboard",
         {{{"PlayFabId", "0123456789ABCDEF"},
           {"StatValue", -2},
           {"Position", 0},
           {"Tags", ordered_json::array()}},
          {{"PlayFabId", "1"},
           {"StatValue", std::numeric_limits<std::int32_t>::min()},
           {"Position", std::numeric_limits<std::int64_t>::max()},
           {"Profile", {{"PlayerId", "1"}, {"Locations", ordered_json::array()}}}}}},
        {"Empty", ordered_json::object()},
        {"Nested", ordered_json::array({ordered_json::array(), 7})},
        {"Version", 0},
    };
    // Starting small, so the text grows on the way.
    JsonWriter out(8);
    // The calls must follow the member order of the document above, since the results are compared
    // as strings.
    out.BeginObject().Key("Leaderboard").BeginArray();
    out.BeginObject().Key("PlayFabId").String("0123456789ABCDEF").Key("StatValue").Integer(-2);
    out.Key("Position").Integer(0).Key("Tags").BeginArray().EndArray().EndObject();
    out.BeginObject().Key("PlayFabId").String("1");
    out.Key("StatValue").Integer(std::numeric_limits<std::int32_t>::min());
    out.Key("Position").Integer(std::numeric_limits<std::int64_t>::max());
    out.Key("Profile").BeginObject().Key("PlayerId").String("1").Key("Locations").BeginArray().EndArray();
    out.EndObject().EndObject().EndArray();
    out.Key("Empty").BeginObject().EndObject();
    out.Key("Nested").BeginArray().BeginArray().EndArray().Integer(7).EndArray();
    out.Key("Version").Integer(0).EndObject();
    EXPECT_EQ(out.Finish(), AsTheLibraryWrites(document));
}
