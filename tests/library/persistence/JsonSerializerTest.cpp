/*
 * Checks how records are turned into JSON text and back by way of the field list that each record
 * type declares. A strict read either takes the text whole or throws and leaves the record as it
 * was; a lenient read takes what fits and returns a message for what it passed over. In both, keys
 * missing from the text leave the record's values alone. The two small record types below supply
 * the field kinds for the tests: numbers, text, optional text, lists and nested records.
 */
#include "library/persistence/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Orvalis::Serialization::Field;
using Orvalis::Serialization::Json;
using Orvalis::Serialization::JsonSerializer;
using Orvalis::Serialization::SerializationError;

struct Entry {
    int length = 0;
    float seconds = 0;

    // Pairs each JSON key with its member. The order in this tuple is the order in the written
    // text.
    static constexpr auto SavedFields() {
        return std::tuple{Field("length", &Entry::length), Field("seconds", &Entry::seconds)};
    }
    bool operator==(const Entry&) const = default;
};

// The defaults matter to the tests: "Quib" and 0 show that a field was not touched by a read.
struct Profile {
    std::string name = "Quib";
    std::optional<std::string> nickname;
    std::int64_t launches = 0;
    bool rated = false;
    std::vector<std::string> friends;
    std::vector<Entry> entries;
    Entry best;
    // Left out of SavedFields, so it is neither written nor read; a load must keep its 7.
    int unsavedCounter = 7;

    static constexpr auto SavedFields() {
        return std::tuple{Field("name", &Profile::name),         Field("nickname", &Profile::nickname),
                          Field("launches", &Profile::launches), Field("rated", &Profile::rated),
                          Field("friends", &Profile::friends),   Field("entries", &Profile::entries),
                          Field("best", &Profile::best)};
    }
};

TEST(JsonSerializerTest, WritesCompactJsonWithTheSavedFieldsInDeclarationOrder) {
    Profile profile;
    profile.launches = 3;
    profile.friends = {"AB12"};
    // 41.5 and 2.25 have exact binary forms, so their text is short and predictable.
    profile.entries = {{25, 41.5f}};
    profile.best = {100, 2.25f};

    EXPECT_EQ(JsonSerializer::ToJsonText(profile),
              R"({"name":"Quib","nickname":null,"launches":3,"rated":false,"friends":["AB12"],)"
              R"("entries":[{"length":25,"seconds":41.5}],"best":{"length":100,"seconds":2.25}})");
}

TEST(JsonSerializerTest, ReadingOverwritesPresentKeysAndKeepsAbsentOnes) {
    Profile profile;
    profile.launches = 9;
    profile.friends = {"OLD1", "OLD2"};
    profile.best = {5, 1.0f};

    // The keys cover four cases: a plain value, a list replacing a longer one, a nested object
    // with one of its two keys, and an unknown key, which is ignored.
    JsonSerializer::FromJsonText(R"({"name":"Zed","friends":["NEW"],"best":{"seconds":3.5},"extra":{"x":1}})",
                                 profile);

    EXPECT_EQ(profile.name, "Zed");
    EXPECT_EQ(profile.launches, 9);
    EXPECT_EQ(profile.friends, std::vector<std::string>{"NEW"}) << "a list is taken whole";
    EXPECT_EQ(profile.best, (Entry{5, 3.5f})) << "a nested record is read in place too";
    EXPECT_EQ(profile.unsavedCounter, 7);
}

TEST(JsonSerializerTest, ListElementsMissingKeysTakeTheElementDefaults) {
    Profile profile;
    profile.entries = {{1, 1.0f}, {2, 2.0f}};
    JsonSerializer::FromJsonText(R"({"entries":[{"length":25}]})", profile);
    // The seconds are 0, not the 1.0 of the old first entry: list elements are built anew, whereas
    // a nested record is updated in place.
    EXPECT_EQ(profile.entries, std::vector<Entry>{(Entry{25, 0.0f})});
}

TEST(JsonSerializerTest, NoneTextStaysApartFromEmptyTextThroughSaveAndLoad) {
    for (std::optional<std::string> nickname :
         {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"Pi"}}) {
        Profile saved;
        saved.nickname = nickname;
        Profile loaded;
        // Preset so that a saved null has to clear the value; if null were treated like a missing
        // key, this text would remain.
        loaded.nickname = "something else";
        JsonSerializer::FromJsonText(JsonSerializer::ToJsonText(saved), loaded);
        EXPECT_EQ(loaded.nickname, nickname);
    }
}

TEST(JsonSerializerTest, RoundTripKeepsNonAsciiTextAndExtremeNumbers) {
    Profile saved;
    saved.name = "Quïb π 🥧";
    saved.launches = INT64_MIN;
    // 0.1 and 1234.56 have no exact binary form, so equality afterwards shows that enough digits
    // are written to restore the same float.
    saved.entries = {{-1, 0.1f}, {1000, 1234.56f}};
    auto loaded = JsonSerializer::NewFromJsonText<Profile>(JsonSerializer::ToJsonText(saved));
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.launches, INT64_MIN);
    EXPECT_EQ(loaded.entries, saved.entries);
}

TEST(JsonSerializerTest, TextThatDoesNotFitLeavesTheWholeRecordUntouched) {
    // Each object starts with a name that fits, so a reader storing fields as it goes would leave
    // "Zed" behind. Among the misfits, 3000000000 is above the int maximum of 2147483647, 1e300 is
    // beyond the float range, and the last text is valid JSON but not an object.
    const char* cases[] = {
        R"({"name":"Zed","launches":"three"})",
        R"({"name":"Zed","rated":1})",
        R"({"name":"Zed","friends":"AB12"})",
        R"({"name":"Zed","friends":["AB12",5]})",
        R"({"name":"Zed","entries":[{"length":2.5}]})",
        R"({"name":"Zed","entries":[{"length":3000000000}]})",
        R"({"name":"Zed","entries":[{"seconds":1e300}]})",
        R"({"name":"Zed","best":[]})",
        R"({"name":"Zed","nickname":4})",
        R"(["name","Zed"])",
    };
    for (const char* text : cases) {
        Profile profile;
        EXPECT_THROW(JsonSerializer::FromJsonText(text, profile), SerializationError) << text;
        EXPECT_EQ(profile.name, "Quib") << text;
    }
}

// The same kinds of misfit, read leniently: the value that does not fit is passed over and named,
// everything else in the text is taken.
TEST(JsonSerializerTest, ALenientReadPassesOverWhatDoesNotFitAndTakesTheRest) {
    // One misfit per case, with the one message expected for it and the field values that must
    // result.
    struct Case {
        const char* text;
        std::string passedOver;
        std::int64_t launches;
        std::vector<std::string> friends;
        std::vector<Entry> entries;
    };
    const std::vector<Entry> none;
    // 7.0 is refused because it is written as a floating-point number, and 9223372036854775808 is
    // one above the 64-bit maximum. A bad list element is left out and the rest close up, while
    // the message keeps its index in the text: friends[1] for 5. A list entry with one bad field
    // is dropped whole, whereas the nested "best" loses just that field. The message paths differ
    // in the same way, "entries[0]: seconds" against "best.length".
    const Case cases[] = {
        {R"({"name":"Zed","launches":7.0})", "launches: expected a whole number", 0, {}, none},
        {R"({"name":"Zed","launches":9223372036854775808})", "launches: number out of range", 0, {}, none},
        {R"({"name":"Zed","friends":"AB12","launches":3})", "friends: expected an array", 3, {}, none},
        {R"({"name":"Zed","friends":["AB12",5,"CD34"]})",
         "friends[1]: expected a text",
         0,
         {"AB12", "CD34"},
         none},
        {R"({"name":"Zed","entries":[{"length":2,"seconds":1e40},{"length":3,"seconds":4.5}]})",
         "entries[0]: seconds: number out of range",
         0,
         {},
         {Entry{3, 4.5f}}},
        {R"({"name":"Zed","best":{"length":"x","seconds":2.5}})",
         "best.length: expected a whole number",
         0,
         {},
         none},
        {R"({"name":"Zed","best":[]})", "best: expected an object", 0, {}, none},
    };
    for (const Case& c : cases) {
        Profile profile;
        EXPECT_EQ(JsonSerializer::FromJsonLenient(Json::parse(c.text), profile),
                  std::vector<std::string>{c.passedOver})
            << c.text;
        EXPECT_EQ(profile.name, "Zed") << c.text;
        EXPECT_EQ(profile.launches, c.launches) << c.text;
        EXPECT_EQ(profile.friends, c.friends) << c.text;
        EXPECT_EQ(profile.entries, c.entries) << c.text;
    }
    Profile profile;
    JsonSerializer::FromJsonLenient(Json::parse(R"({"best":{"length":"x","seconds":2.5}})"), profile);
    EXPECT_EQ(profile.best, (Entry{0, 2.5f})) << "a nested record takes the fields that fit";
    // There is nothing to take from a top-level value that is not an object, so even the lenient
    // read throws.
    EXPECT_THROW(JsonSerializer::FromJsonLenient(Json::parse("[1]"), profile), SerializationError);
}

TEST(JsonSerializerTest, TextHoldingStrayBytesIsRefused) {
    // Built directly in memory because the parser itself would reject the byte 0xFF, which cannot
    // occur in UTF-8.
    const Json json = {{"name", std::string("Qu\xFFib")}, {"launches", 4}};
    Profile profile;
    EXPECT_EQ(JsonSerializer::FromJsonLenient(json, profile),
              std::vector<std::string>{"name: not UTF-8 text"});
    EXPECT_EQ(profile.name, "Quib");
    EXPECT_EQ(profile.launches, 4);
}

TEST(JsonSerializerTest, ErrorsNameThePathOfTheBadField) {
    Profile profile;
    try {
        JsonSerializer::FromJsonText(R"({"entries":[{"length":"x"}]})", profile);
        // Without this the test would pass when nothing is thrown, as the check sits in the
        // handler.
        FAIL() << "expected an error";
    } catch (const SerializationError& error) {
        // The strict path names the list without an index, unlike the messages of a lenient read.
        EXPECT_EQ(std::string(error.what()), "entries: length: expected a whole number");
    }
}

TEST(JsonSerializerTest, IntegersAreCheckedAgainstTheRangeOfTheirField) {
    Entry entry;
    // The smallest int is accepted; the values one step outside the range at either end are
    // refused instead of wrapping round.
    JsonSerializer::FromJsonText(R"({"length":-2147483648})", entry);
    EXPECT_EQ(entry.length, INT32_MIN);
    EXPECT_THROW(JsonSerializer::FromJsonText(R"({"length":2147483648})", entry), SerializationError);
    EXPECT_THROW(JsonSerializer::FromJsonText(R"({"length":-2147483649})", entry), SerializationError);
}

TEST(JsonSerializerTest, TextThatIsNotJsonThrowsAParseError) {
    Profile profile;
    // Malformed text surfaces as the JSON library's own exception, so a caller has to expect it
    // beside SerializationError.
    EXPECT_THROW(JsonSerializer::FromJsonText(R"({"name":"Zed")", profile), Json::parse_error);
    EXPECT_THROW(JsonSerializer::FromJsonText("", profile), Json::parse_error);
}

TEST(JsonSerializerTest, InvalidUtf8TextIsWrittenWithReplacementCharacters) {
    Profile profile;
    profile.name = "Q\xff";
    auto loaded = JsonSerializer::NewFromJsonText<Profile>(JsonSerializer::ToJsonText(profile));
    // The stray byte comes back as EF BF BD, the UTF-8 form of U+FFFD. Saving goes on with damaged
    // text, where the library's default is to throw.
    EXPECT_EQ(loaded.name, "Q\xEF\xBF\xBD");
}

TEST(JsonSerializerTest, HasEveryFieldTellsACompleteObjectFromAPartialOne) {
    // Extra keys do no harm. A value that is no object gives false, not an exception.
    EXPECT_TRUE(JsonSerializer::HasEveryField<Entry>(Json::parse(R"({"length":1,"seconds":2,"x":3})")));
    EXPECT_FALSE(JsonSerializer::HasEveryField<Entry>(Json::parse(R"({"length":1})")));
    EXPECT_FALSE(JsonSerializer::HasEveryField<Entry>(Json::parse(R"([1,2])")));
}

} // namespace
