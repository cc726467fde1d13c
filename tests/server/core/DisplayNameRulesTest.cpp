/*
 * Runs names through DisplayNameRules::Checked and compares what comes out. Outcome folds the two
 * possible endings, a stored name or a thrown ApiError, into one string and a flag, so that a
 * single table can hold accepted and refused names. The second test takes its word from the real
 * word list.
 */
#include "server/core/DisplayNameRules.h"
#include "server/core/ApiError.h"

#include "library/util/WordsBlackList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using Zintra::Server::ApiError;
using Zintra::Server::DisplayNameRules;

namespace {

struct NameCase {
    const char* what;
    std::string name;
    // The stored name, or the error's name.
    std::string expected;
    // Needed next to expected, because a name and an error's name are both plain text.
    bool accepted;
};

std::string Outcome(const std::string& name, bool& accepted) {
    try {
        // Set before the call because a normal return leaves straight from the next line. Only a
        // thrown ApiError turns it back to false.
        accepted = true;
        return DisplayNameRules::Checked(name);
    } catch (const ApiError& error) {
        accepted = false;
        return error.Name();
    }
}

} // namespace

TEST(DisplayNameRulesTest, AcceptsTrimsOrRefusesEachName) {
    const NameCase cases[] = {
        {"three letters", "Ann", "Ann", true},
        {"twenty-five letters", std::string(25, 'a'), std::string(25, 'a'), true},
        {"two letters", "Al", "InvalidParams", false},
        {"twenty-six letters", std::string(26, 'a'), "InvalidParams", false},
        {"blanks around are trimmed", "  Bob  ", "Bob", true},
        {"blanks do not count towards the length", "  Al  ", "InvalidParams", false},
        {"inner blanks stay", "Mary Ann", "Mary Ann", true},
        {"code points, not bytes: 25 accented letters",
         [] {
             std::string s;
             // Each of these letters takes two bytes, so the name is 50 bytes but 25 characters
             // and has to pass.
             for (int i = 0; i < 25; ++i)
                 s += "\xC3\xA9";
             return s;
         }(),
         "", true},
        {"three emoji are three characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},
        {"a tab is a control character", "Ann\tLee", "InvalidParams", false},
        {"a C1 control character", "Ann\xC2\x85Lee", "InvalidParams", false},
        {"DEL", "Ann\x7FLee", "InvalidParams", false},
        {"broken UTF-8", "Ann\xC3", "InvalidParams", false},
        {"an overlong form", "Ann\xC0\xAF", "InvalidParams", false},
        {"a surrogate", "Ann\xED\xA0\x80", "InvalidParams", false},
        {"SQL is only text", "'; DROP TABLE players;--", "'; DROP TABLE players;--", true},
    };
    for (const auto& c : cases) {
        bool accepted = false;
        const std::string outcome = Outcome(c.name, accepted);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        // An empty expected text means that only acceptance is checked.
        if (!c.expected.empty()) {
            EXPECT_EQ(outcome, c.expected) << c.what;
        }
    }
}

TEST(DisplayNameRulesTest, RefusesWhatTheWordFilterRefusesInAnyCase) {
    std::string listed = Orvalis::Utilities::WordsBlackList::Entries().front();
    for (char& c : listed) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Starts as the opposite of what is expected, so the check below passes only if Outcome has
    // set it.
    bool accepted = true;
    EXPECT_EQ(Outcome("Mr " + listed, accepted), "ProfaneDisplayName");
    EXPECT_FALSE(accepted);
}
