/*
 * Checks which names the word list rejects and how the list is stored. The examples show two ways
 * of matching: a single word has to equal a whole word of the name, whereas a phrase with a blank
 * in it may start and end inside longer words. Case is ignored and several blanks count as one.
 * The last test reads the entries directly and checks their form.
 */
#include "library/util/WordsBlackList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Orvalis::Utilities::WordsBlackList;

struct Case {
    const char* text;
    bool blackListed;
};

void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // The quotes in the message make leading and trailing blanks visible.
        EXPECT_EQ(WordsBlackList::IsBlackListed(c.text), c.blackListed) << '"' << c.text << '"';
    }
}

TEST(WordsBlackListTest, EmptyOrBlankNamesAndOrdinaryNamesPass) {
    ExpectAll({{"", false},
               {"   ", false},
               {"Quib", false},
               {"Pi Runner 314", false},
               {"Captain Crust", false},
               {"Zoë", false}});
}

TEST(WordsBlackListTest, AListedWordMatchesAloneOrAmongOtherWordsInAnyCase) {
    ExpectAll({{"shit", true},
               {"SHIT", true},
               {"ShIt", true},
               {"  Bitch  ", true},
               {"Big Shit Energy", true},
               {"pi slut", true},
               {"Sh1t", true},
               {"$lut", true},
               {"F*ck", true},
               {"4ss", true}});
}

TEST(WordsBlackListTest, AListedWordInsideALongerWordOrWithPunctuationIsNotThatWord) {
    // Punctuation counts as part of the word it touches, so the same word passes with a mark
    // attached and is caught once a blank separates them.
    ExpectAll({{"Assassin", false},
               {"Classic Quib", false},
               {"Cocktail Hour", false},
               {"Dickens", false},
               {"Scunthorpe", false},
               {"shit!", false},
               {"shit.", false},
               {"shit !", true},
               {"(shit)", false}});
}

TEST(WordsBlackListTest, AListedPhraseMatchesAnywhereAlsoInsideLongerWords) {
    ExpectAll({{"blow job", true},
               {"BLOW JOB", true},
               {"the blow jobs", true},
               {"xblow jobx", true},
               {"myson of a bitchy day", true},
               {"blow the job", false},
               {"blowjob", true}});
}

TEST(WordsBlackListTest, TwoBlanksBetweenWordsBehaveLikeOneButTabsDoNotSplit) {
    // A tab between two words joins them into one unlisted word, while a tab at the end does not
    // prevent the match.
    ExpectAll({{"blow  job", true},
               {"  son   of  a    bitch  ", true},
               {"nice  shit", true},
               {"nice\tshit", false},
               {"shit\t", true}});
}

TEST(WordsBlackListTest, TheListIsStoredWithOneLeadingBlankOnEveryEntryButTheFirst) {
    const auto& entries = WordsBlackList::Entries();
    ASSERT_GT(entries.size(), 1500u);
    EXPECT_NE(entries.front().front(), ' ');
    std::set<std::string> distinct;
    int phrases = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        // The leading blank is cut off so that entries compare by their words alone. An empty
        // entry after the first would make substr throw, which fails the test as well.
        const std::string trimmed = i == 0 ? entry : entry.substr(1);
        ASSERT_FALSE(trimmed.empty()) << i;
        if (i > 0) {
            EXPECT_EQ(entry[0], ' ') << entry;
        }
        EXPECT_NE(trimmed.front(), ' ') << entry;
        EXPECT_NE(trimmed.back(), ' ') << entry;
        // Bytes above 127 are negative where char is signed and large where it is not, so the two
        // bounds together reject them on either platform.
        EXPECT_TRUE(std::all_of(entry.begin(), entry.end(), [](char c) { return c > 0 && c < 127; }))
            << entry;
        distinct.insert(trimmed);
        phrases += trimmed.find(' ') != std::string::npos ? 1 : 0;
    }
    // Entries are compared after trimming, so a word stored both with and without the blank would
    // count as a repeat.
    EXPECT_EQ(distinct.size(), entries.size());
    EXPECT_GT(phrases, 150);
    // Digit and symbol spellings are part of it.
    EXPECT_TRUE(distinct.contains("sh1t"));
    EXPECT_TRUE(distinct.contains("$lut"));
}

} // namespace
