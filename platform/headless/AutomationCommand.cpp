/*
 * Turns one line of an automation script into a command with its kind and arguments, checking
 * everything before a command is returned. A line is cut at its comment and split into words, the
 * first of which picks the branch that checks the count and fills the fields. Lines with nothing
 * on them give no command, and malformed ones throw AutomationScriptError with a text that says
 * what was expected.
 */
#include "platform/headless/AutomationCommand.h"

#include "engine/core/FloatText.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace Platform::Headless {

namespace {

// Splits at spaces and tabs, into at most maxWords words. A limit of 0 means no limit, because the
// count plus one is never 0.
std::vector<std::string> SplitWords(std::string_view line, size_t maxWords) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        if (at == line.size()) {
            break;
        }
        if (words.size() + 1 == maxWords) {
            // The last word takes the rest of the line, so texts may hold blanks.
            size_t end = line.find_last_not_of(" \t\r");
            words.emplace_back(line.substr(at, end + 1 - at));
            break;
        }
        size_t end = line.find_first_of(" \t", at);
        // Without another blank, the word runs to the end of the line.
        words.emplace_back(line.substr(at, end == std::string_view::npos ? line.size() - at : end - at));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

float ParseNumber(const std::string& word, const std::string& what) {
    const std::optional<float> value = Engine::FloatText::Parse(word);
    // Written as a negated comparison so that not-a-number, which fails every comparison, is
    // refused as well.
    if (!value || !(*value >= 0)) {
        throw AutomationScriptError(what + " must be a number of 0 or more, not \"" + word + "\"");
    }
    return *value;
}

int ParseCount(const std::string& word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it can't use, so the end has to be checked too:
    // "12x" would otherwise pass as 12. A number too large for an int arrives as an error.
    if (error != std::errc() || end != word.data() + word.size() || value < 0) {
        throw AutomationScriptError("frame count must be a whole number of 0 or more, not \"" + word + "\"");
    }
    return value;
}

// Both limits count the verb itself, so a command with one argument expects 2.
void ExpectWords(const std::vector<std::string>& words, size_t least, size_t most, const char* usage) {
    if (words.size() < least || words.size() > most) {
        throw AutomationScriptError(std::string("usage: ") + usage);
    }
}

void ExpectDigits(const std::string& word, const std::string& verb) {
    // The word is checked but stays text, so leading zeros survive and its length isn't bound by a
    // number type.
    if (word.find_first_not_of("0123456789") != std::string::npos) {
        throw AutomationScriptError(verb + " takes digits only, not \"" + word + "\"");
    }
}

bool IsKeyName(const std::string& key) {
    // Digits are accepted one at a time, so "10" is not a key.
    return key == "space" || key == "back" || key == "f5" || key == "f6" || key == "f7" || key == "f8" ||
           (key.size() == 1 && key[0] >= '0' && key[0] <= '9');
}

} // namespace

std::optional<AutomationCommand> AutomationCommand::Parse(std::string_view line) {
    // The cut is made at the first # wherever it stands, so names and texts can't contain one:
    // "tap A#1" taps "A".
    size_t comment = line.find('#');
    if (comment != std::string_view::npos) {
        line = line.substr(0, comment);
    }
    // This unlimited split serves the verb and the commands whose arguments are single words.
    // Commands that take a name or text with blanks split the line again with a limit.
    std::vector<std::string> head = SplitWords(line, 0);
    if (head.empty()) {
        return std::nullopt;
    }
    const std::string& verb = head[0];
    // Each branch sets just the fields its verb uses; the others keep the defaults of the type.
    AutomationCommand command;
    if (verb == "frames") {
        ExpectWords(head, 2, 2, "frames N");
        command.kind = Kind::Frames;
        command.frames = ParseCount(head[1]);
    } else if (verb == "wait") {
        ExpectWords(head, 2, 2, "wait SECONDS");
        command.kind = Kind::Wait;
        command.seconds = ParseNumber(head[1], "wait time");
    } else if (verb == "tap") {
        // "tap Play Button" is three words in head, but with a limit of 2 the name comes out as
        // "Play Button".
        std::vector<std::string> words = SplitWords(line, 2);
        ExpectWords(words, 2, 2, "tap NAME");
        command.kind = Kind::Tap;
        command.name = words[1];
    } else if (verb == "touch") {
        ExpectWords(head, 3, 4, "touch X Y [SECONDS]");
        command.kind = Kind::Touch;
        command.x = ParseNumber(head[1], "x");
        command.y = ParseNumber(head[2], "y");
        // The optional time counts as the fourth word; left out, it is 0.
        command.seconds = head.size() == 4 ? ParseNumber(head[3], "touch time") : 0;
    } else if (verb == "key") {
        ExpectWords(head, 2, 2, "key 0-9|space|back|f5|f6|f7|f8");
        if (!IsKeyName(head[1])) {
            throw AutomationScriptError("unknown key \"" + head[1] +
                                        "\" (a digit, space, back, or f5-f8 of development builds)");
        }
        command.kind = Kind::Key;
        command.name = head[1];
    } else if (verb == "type") {
        ExpectWords(head, 2, 3, "type DIGITS [SECONDS]");
        ExpectDigits(head[1], verb);
        command.kind = Kind::Type;
        command.text = head[1];
        command.seconds = head.size() == 3 ? ParseNumber(head[2], "key spacing") : 0;
    } else if (verb == "burst") {
        ExpectWords(head, 2, 2, "burst DIGITS");
        // The digits are the sole argument; unlike type, this verb takes no spacing.
        ExpectDigits(head[1], verb);
        command.kind = Kind::Burst;
        command.text = head[1];
    } else if (verb == "input") {
        // Only the text may hold blanks: "input Player Ann Lee" gives the name "Player" and the
        // text "Ann Lee". Leaving the text out is a usage error.
        std::vector<std::string> words = SplitWords(line, 3);
        ExpectWords(words, 3, 3, "input NAME TEXT");
        command.kind = Kind::Input;
        command.name = words[1];
        command.text = words[2];
    } else if (verb == "print") {
        std::vector<std::string> words = SplitWords(line, 3);
        command.kind = Kind::Print;
        // Only "text" takes an argument. "print state now" has three words and "print text" just
        // two, so both end in the usage error.
        if (words.size() == 3 && words[1] == "text") {
            command.name = "text";
            command.text = words[2];
        } else if (words.size() == 2 &&
                   (words[1] == "panels" || words[1] == "messages" || words[1] == "state" ||
                    words[1] == "urls" || words[1] == "customization" || words[1] == "scores" ||
                    words[1] == "friends" || words[1] == "backend" || words[1] == "sounds")) {
            command.name = words[1];
        } else {
            throw AutomationScriptError(
                "usage: print text NAME | print panels | print messages | print state | print urls | "
                "print customization | print scores | print friends | print backend | print sounds");
        }
    } else if (verb == "screenshot" || verb == "dump") {
        // The file name is the rest of the line and may hold blanks. Its extension isn't checked
        // here.
        std::vector<std::string> words = SplitWords(line, 2);
        ExpectWords(words, 2, 2, verb == "dump" ? "dump FILE.json" : "screenshot FILE.png");
        command.kind = verb == "dump" ? Kind::Dump : Kind::Screenshot;
        command.name = words[1];
    } else if (verb == "quit") {
        // A stray word is refused instead of ignored, so "quit now" throws.
        ExpectWords(head, 1, 1, "quit");
        command.kind = Kind::Quit;
    } else if (verb == "settle") {
        ExpectWords(head, 1, 1, "settle");
        command.kind = Kind::Settle;
    } else {
        // Verbs are compared exactly, so "Quit" ends up here too.
        throw AutomationScriptError("unknown command \"" + verb + "\"");
    }
    return command;
}

} // namespace Platform::Headless
