/*
 * Checks that invalid UTF-8 inside a JSON text does not stop the parse: each stray byte comes out
 * as 0xFF in its own text, while broken structure still throws.
 */
#include "library/persistence/TolerantJsonParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Orvalis::Serialization::TolerantJsonParser;
using Json = nlohmann::ordered_json;

TEST(TolerantJsonParserTest, StrayBytesInATextLeaveAStrayByteInThatTextAlone) {
    struct Case {
        std::string text;
        std::string name;
        std::string other;
    };
    // In the second case \xC3 is followed by i, which is no continuation byte, so it alone is
    // replaced and the i stays. Followed by \xA9 it forms a valid pair and is kept.
    const Case cases[] = {
        {R"({"name":"Quib","other":"ok"})", "Quib", "ok"},
        {"{\"name\":\"Qu\xC3ib\",\"other\":\"ok\"}", "Qu\xFFib", "ok"},
        {"{\"name\":\"\x80\x80\",\"other\":\"\xC3\xA9\"}", "\xFF\xFF", "\xC3\xA9"},
        // A noncharacter the text holds itself is kept: another one stands in for the stray byte.
        {"{\"name\":\"\xEF\xB7\x90\xFE\",\"other\":\"\xEF\xB7\x90\"}", "\xEF\xB7\x90\xFF", "\xEF\xB7\x90"},
    };
    for (const Case& c : cases) {
        const Json json = TolerantJsonParser::Parse(c.text);
        EXPECT_EQ(json["name"].get<std::string>(), c.name) << c.text;
        EXPECT_EQ(json["other"].get<std::string>(), c.other) << c.text;
    }
}

TEST(TolerantJsonParserTest, TextThatIsNotJsonStillFails) {
    // The \xFF here stands outside any text, so it still fails.
    for (const std::string& text :
         {std::string("{\"name\":"), std::string("{\"a\":1\xFF}"), std::string("")}) {
        EXPECT_THROW(TolerantJsonParser::Parse(text), Json::parse_error) << text;
    }
}

} // namespace
