/*
 * Checks UTF-8 validation and the escaping that turns any text into valid UTF-8. The tables cover
 * each way a sequence can go wrong: bad lead bytes, missing continuations, overlong forms,
 * surrogates and values past the last code point.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Utf8;

TEST(Utf8, WellFormedTextIsValidAndEveryKindOfStrayByteIsNot) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
    };
    // Some rejected entries have the right shape but a forbidden value: E0 80 80 spells U+0000 in
    // three bytes, ED A0 80 is U+D800, and F4 90 80 80 is U+110000.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "Quib 314", true},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"the last code point", "\xF4\x8F\xBF\xBF", true},
        {"the replacement character", "\xEF\xBF\xBD", true},
        {"a lone continuation byte", "Qu\x80ib", false},
        {"0xFF", "Qu\xFFib", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\x80", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lead byte no character starts with", "\xF5\x80\x80\x80", false},
        {"a sequence cut by the end", "ok\xE2\x82", false},
        {"a sequence cut by ASCII",
         "\xE2\x82"
         "A",
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.what;
    }
}

TEST(Utf8, EscapingWritesEachStrayByteAsHexAndKeepsWholeCharacters) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // In C3 A9 C3 the first two bytes form a character and stay, while the last lacks its
    // continuation and becomes \xC3. The literal before "A" is split because A would otherwise be
    // read as another hex digit.
    const Case cases[] = {
        {"Quib", "Quib"},
        {"Qu\xFFib", "Qu\\xFFib"},
        {"\xC3\xA9\xC3", "\xC3\xA9\\xC3"},
        {"\xE2\x82"
         "A",
         "\\xE2\\x82A"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::EscapeStrayBytes(c.text), c.escaped) << c.escaped;
        EXPECT_TRUE(Utf8::IsValid(Utf8::EscapeStrayBytes(c.text))) << c.escaped;
    }
}

} // namespace
