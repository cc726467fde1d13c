/*
 * Checks the parser that turns one line of an automation script into a command. A line has one of
 * three results: no value for a blank or comment line, a command with its fields filled in, or an
 * AutomationScriptError for a malformed line. The tests take these results in turn, each by
 * running a table of lines through AutomationCommand::Parse.
 */
#include "platform/headless/AutomationCommand.h"

#include <gtest/gtest.h>

using Platform::Headless::AutomationCommand;
using Platform::Headless::AutomationScriptError;
using Kind = AutomationCommand::Kind;

TEST(AutomationCommand, BlankAndCommentLinesAreSkipped) {
    for (const char* line : {"", "   ", "# a comment", "  \t# indented comment"}) {
        EXPECT_FALSE(AutomationCommand::Parse(line).has_value()) << line;
    }
}

TEST(AutomationCommand, ParsesEveryCommand) {
    // Frame counts and touch coordinates have no column here, so they are checked after the loop.
    struct Case {
        const char* line;
        Kind kind;
        std::string name;
        std::string text;
        float seconds;
    };
    // Names and texts keep their inner spaces but lose trailing ones, and a `#` comment after an
    // argument is dropped. A field the command does not use must come back empty or zero.
    const Case cases[] = {
        {"frames 12", Kind::Frames, "", "", 0},
        {"wait 2.5", Kind::Wait, "", "", 2.5f},
        {"tap Play Button", Kind::Tap, "Play Button", "", 0},
        {"touch 540 1700 0.5", Kind::Touch, "", "", 0.5f},
        {"key back", Kind::Key, "back", "", 0},
        {"key f8", Kind::Key, "f8", "", 0},
        {"type 31415 0.2", Kind::Type, "", "31415", 0.2f},
        {"burst 314", Kind::Burst, "", "314", 0},
        {"input NameField Quib the Great  ", Kind::Input, "NameField", "Quib the Great", 0},
        {"print text StatusText", Kind::Print, "text", "StatusText", 0},
        {"print panels", Kind::Print, "panels", "", 0},
        {"print urls", Kind::Print, "urls", "", 0},
        {"print sounds", Kind::Print, "sounds", "", 0},
        {"print customization", Kind::Print, "customization", "", 0},
        {"print scores", Kind::Print, "scores", "", 0},
        {"print friends", Kind::Print, "friends", "", 0},
        {"screenshot /tmp/a b.png", Kind::Screenshot, "/tmp/a b.png", "", 0},
        {"dump out.json # trailing comment", Kind::Dump, "out.json", "", 0},
        {"print backend", Kind::Print, "backend", "", 0},
        {"settle", Kind::Settle, "", "", 0},
        {"quit", Kind::Quit, "", "", 0},
    };
    for (const Case& c : cases) {
        auto command = AutomationCommand::Parse(c.line);
        // Ends the test on a missing value, because the checks below read through the optional.
        ASSERT_TRUE(command.has_value()) << c.line;
        EXPECT_EQ(command->kind, c.kind) << c.line;
        EXPECT_EQ(command->name, c.name) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
        EXPECT_FLOAT_EQ(command->seconds, c.seconds) << c.line;
    }
    auto frames = AutomationCommand::Parse("frames 12");
    EXPECT_EQ(frames->frames, 12);
    auto touch = AutomationCommand::Parse("touch 540 1700");
    EXPECT_FLOAT_EQ(touch->x, 540);
    EXPECT_FLOAT_EQ(touch->y, 1700);
}

TEST(AutomationCommand, RejectsMalformedLines) {
    // Many rows are near misses of accepted lines: `frames 2.5` fails although `wait 2.5` parses,
    // `key f9` although `key f8` does, and `burst 3 1` although `type` takes a second number.
    for (const char* line :
         {"jump",       "frames",    "frames -1", "frames 2.5",      "wait soon", "wait nan",
          "wait +1",    "touch 1",   "key 12",    "key enter",       "key f9",    "type 31a",
          "burst",      "burst 3 1", "burst 3.1", "input NameField", "print",     "print colours",
          "print text", "quit now",  "settle 5",  "screenshot"}) {
        EXPECT_THROW(AutomationCommand::Parse(line), AutomationScriptError) << line;
    }
}
