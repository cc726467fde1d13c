/*
 * Checks the fallback measurer, which needs no font and works from character counts and font size,
 * then the line breaking built on it, and last the replacement of the measurer that all callers
 * share.
 */
#include "engine/rendering/TextMeasurer.h"
#include "engine/rendering/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class FixedMeasurer : public TextMeasurer {
public:
    Vector2 Measure(const std::vector<TextRun>&, float) const override { return {7.0f, 3.0f}; }
};

TEST(TextMeasurerTest, FallbackMeasuresCharactersLinesAndBold) {
    const FallbackTextMeasurer measurer;
    struct Case {
        const char* markup;
        Vector2 size;
    };
    for (const Case& c :
         {Case{"", {0.0f, 0.0f}}, Case{"abcd", {4.0f, 2.0f}}, Case{"ab\nabcdef\nc", {6.0f, 6.0f}},
          Case{"<b>ab</b>", {2.2f, 2.0f}}, Case{"<color=red>ab</color>", {2.0f, 2.0f}},
          Case{"\xC3\xA9t\xC3\xA9", {3.0f, 2.0f}}}) {
        const Vector2 size = measurer.Measure(RichText::Parse(c.markup), 2.0f);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.markup;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.markup;
    }
}

TEST(TextMeasurerTest, WrappedHeightCountsTheLinesTheWidthBreaksTextInto) {
    const FallbackTextMeasurer measurer;
    struct Case {
        const char* markup;
        float wrapWidth;
        float height;
    };
    // Each character is 1 wide at font size 2.
    for (const Case& c :
         {Case{"abcd", 0.0f, 2.0f}, Case{"abcd", 4.0f, 2.0f}, Case{"abcd", 3.0f, 4.0f},
          Case{"abcdefghi", 3.0f, 6.0f}, Case{"ab\nab\nab", 3.0f, 6.0f}, Case{"", 3.0f, 0.0f}}) {
        // A wrap width of 0 means no wrapping. Four characters in a width of 3 need two lines, so
        // a height of 4; nine need exactly three, so 6.
        EXPECT_FLOAT_EQ(measurer.WrappedHeight(RichText::Parse(c.markup), 2.0f, c.wrapWidth), c.height)
            << c.markup << " in " << c.wrapWidth;
    }
}

TEST(TextMeasurerTest, InstalledMeasurerAnswersUntilRemoved) {
    // Install returns the measurer it replaces, which lets the test put the earlier state back.
    const auto previous = TextMeasurer::Install(std::make_shared<FixedMeasurer>());
    EXPECT_EQ(TextMeasurer::Current().Measure({}, 1.0f), (Vector2{7.0f, 3.0f}));
    TextMeasurer::Install(previous);
    EXPECT_EQ(TextMeasurer::Current().Measure({}, 1.0f), (Vector2{0.0f, 0.0f}));
}

} // namespace
} // namespace Engine
