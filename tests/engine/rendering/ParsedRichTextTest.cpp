/*
 * Checks that runs kept from earlier markup never lag behind their source, both in the cache
 * itself and through a label whose public fields are written directly, with no setter call to
 * announce the change.
 */
#include "engine/rendering/ParsedRichText.h"

#include "engine/rendering/RichText.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Parsed once and kept, but never stale: each step's runs are what parsing the markup afresh gives.
TEST(ParsedRichTextTest, RunsFollowEveryChangeOfMarkupOrWeight) {
    struct Step {
        const char* markup;
        bool bold;
    };
    ParsedRichText parsed;
    // One object goes through all the steps, so order matters: a repeat, a change of one character
    // at equal length, a change of the flag alone, empty markup, and a colour that must not leak
    // into the next text.
    for (const Step& step : {Step{"plain", false}, Step{"plain", false}, Step{"<b>12</b>:34", false},
                             Step{"<b>12</b>:35", false}, Step{"<b>12</b>:35", true}, Step{"", true},
                             Step{"<color=#FF0000>red</color>", false}, Step{"plain after red", false}}) {
        EXPECT_EQ(parsed.Runs(step.markup, step.bold), RichText::Parse(step.markup, step.bold))
            << step.markup << (step.bold ? " bold" : "");
    }
}

TEST(ParsedRichTextTest, ALabelsTextWrittenDirectlyIsSeenAtOnce) {
    Scene scene;
    WorldText& label = scene.CreateObject("Label").AddComponent<WorldText>();
    label.text = "1.00";
    // Reading once before the change matters: runs kept from this call must not answer the next
    // one.
    ASSERT_EQ(label.Runs().front().text, "1.00");
    label.text = "1.01";
    EXPECT_EQ(label.Runs().front().text, "1.01");
    label.bold = true;
    EXPECT_TRUE(label.Runs().front().bold);
}

} // namespace
} // namespace Engine
