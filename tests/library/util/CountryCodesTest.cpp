/*
 * Checks the country table and the lookups between two-letter codes and shown names in both
 * directions. The rows are checked for form, a fixed list pins down chosen names, and texts
 * without a match show what each lookup returns then: the text itself in one direction, an empty
 * result in the other.
 */
#include "library/util/CountryCodes.h"

#include "library/util/CountryCodeRows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

using Orvalis::Utilities::CountryCodeRow;
using Orvalis::Utilities::CountryCodeRows;
using Orvalis::Utilities::CountryCodes;

TEST(CountryCodesTest, TableHoldsEveryAlpha2CodeOnce) {
    std::set<std::string> codes;
    for (const CountryCodeRow& row : CountryCodeRows()) {
        std::string code = row.Code;
        EXPECT_EQ(code.size(), 2u) << code;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[0])) &&
                    std::isupper(static_cast<unsigned char>(code[1])))
            << code;
        EXPECT_FALSE(std::string(row.Name).empty()) << code;
        codes.insert(code);
    }
    // The set merges repeated codes, so this is the number of distinct ones.
    EXPECT_EQ(codes.size(), 249u);
}

TEST(CountryCodesTest, KnownCodesGiveTheirShownNames) {
    // Names are compared exactly, so the leading blank in the CD entry is part of the expected
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"US", "USA"},
        {"GB", "United Kingdom"},
        {"CD", " Democratic Republic of the Congo"},
        {"CG", "Congo"},
        {"BO", "Bolivia"},
        {"BQ", "Bonaire"},
        {"CC", "Cocos Islands"},
        {"FK", "Falkland Islands"},
        {"FM", "Micronesia"},
        {"IR", "Iran"},
        {"KP", "North Korea"},
        {"KR", "South Korea"},
        {"MD", "Moldova"},
        {"MF", "Saint Martin"},
        {"MK", "Republic of North Macedonia"},
        {"PS", "State of Palestine"},
        {"SX", "Sint Maarten"},
        {"TR", "Turkey"},
        {"TW", "Taiwan"},
        {"TZ", "Tanzania"},
        {"VE", "Venezuela"},
        {"VG", "British Virgin Islands"},
        {"VI", "U.S. Virgin Islands"},
        {"VA", "Holy See"},
        {"DE", "Germany"},
        {"JP", "Japan"},
        {"CI", "C\u00f4te d'Ivoire"},
        {"CW", "Cura\u00e7ao"},
        {"RE", "R\u00e9union"},
        {"BL", "Saint Barth\u00e9lemy"},
        {"AX", "\u00c5land Islands"},
    };
    CountryCodes countries;
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(countries.GetCountryFrom2LetterCode(code), name) << code;
    }
}

TEST(CountryCodesTest, UnknownTextsComeBackUnchanged) {
    CountryCodes countries;
    // The lookup neither changes case nor trims: a lower-case code, or one with a blank before it,
    // is as unknown as a text of the wrong length.
    for (const char* text : {"us", "XK", "", "USA", " US", "U"}) {
        EXPECT_EQ(countries.GetCountryFrom2LetterCode(text), text) << '"' << text << '"';
    }
}

} // namespace

namespace {

TEST(CountryCodesTest, EveryShownNameLeadsBackToItsCodeAndOtherTextToNone) {
    const CountryCodes countries;
    for (const CountryCodeRow& row : CountryCodeRows()) {
        // This needs shown names to be unique: if two rows shared one, a single code would come
        // back for both and one row would fail.
        EXPECT_EQ(countries.Get2LetterCodeFromCountry(countries.GetCountryFrom2LetterCode(row.Code)),
                  row.Code)
            << row.Code;
    }
    // A code is not accepted as a name, and a name in the wrong case is not found.
    for (const char* text : {"", "CA", "canada", "Atlantis"}) {
        EXPECT_FALSE(countries.Get2LetterCodeFromCountry(text)) << '"' << text << '"';
    }
}

} // namespace
