/*
 * Checks how markup becomes a list of runs, each with its text, an optional colour and a bold
 * flag. Runs compare by value, so most tests write out the expected list whole and compare once.
 */
#include "engine/rendering/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

const Color RED = Color::FromHex("#FF0000");

TEST(RichTextTest, SplitsTextIntoRunsAtColourAndBoldTags) {
    const std::vector<TextRun> runs =
        RichText::Parse("3.14<color=\"red\">1</color>  <b>x<color=#00FF0080>y</color></b>");
    const std::vector<TextRun> expected{
        {"3.14", std::nullopt, false},
        {"1", RED, false},
        {"  ", std::nullopt, false},
        {"x", std::nullopt, true},
        {"y", Color::FromHex("#00FF0080"), true},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichTextTest, AcceptsEveryWayOfWritingAColour) {
    // Quotes are optional and may be single or double, and case is ignored in tag names, colour
    // names and hex digits.
    for (const char* markup : {"<color=red>1</color>", "<color='red'>1</color>", "<color=#FF0000>1</color>",
                               "<color=\"#ff0000\">1</color>", "<COLOR=Red>1</Color>"}) {
        const std::vector<TextRun> expected{{"1", RED, false}};
        EXPECT_EQ(RichText::Parse(markup), expected) << markup;
    }
}

TEST(RichTextTest, NestedColoursReturnToTheOuterColour) {
    const std::vector<TextRun> runs = RichText::Parse("<color=red>a<color=blue>b</color>c</color>d");
    ASSERT_EQ(runs.size(), 4u);
    // Run 2 is "c", after the inner closing tag: it must get the outer red back, not lose its
    // colour.
    EXPECT_EQ(runs[2].color, RED);
    EXPECT_EQ(runs[3].color, std::nullopt);
}

TEST(RichTextTest, KeepsAnythingThatIsNotAKnownTagAsText) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A malformed or unknown colour leaves its opening tag as text, while a closing tag with
    // nothing open is dropped, so "x</color></b>y" gives "xy".
    for (const Case& c : {Case{"a < b", "a < b"}, Case{"<i>x</i>", "<i>x</i>"},
                          Case{"<color=#12>x", "<color=#12>x"}, Case{"<color=nope>x", "<color=nope>x"},
                          Case{"x</color></b>y", "xy"}, Case{"<", "<"}, Case{"", ""}}) {
        EXPECT_EQ(RichText::PlainText(c.markup), c.plain) << c.markup;
    }
}

TEST(RichTextTest, TheLabelsBoldFlagAppliesToEveryRun) {
    // With the flag set, "a" and "b" have the same style, so they must come out merged into one
    // run.
    const std::vector<TextRun> expected{{"ab", std::nullopt, true}};
    EXPECT_EQ(RichText::Parse("a<b>b</b>", true), expected);
}

} // namespace
} // namespace Engine
