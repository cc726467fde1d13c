/*
 * Checks the XOR and rotate codec against hand-worked byte values and round trips. Text is encoded
 * either to raw bytes or to hexadecimal text with a key and a rotation count, and decoding needs
 * the same pair. The first tests fix the byte arithmetic and how the key cycles, the later ones
 * cover the text form, refused input and the count used when the caller gives none.
 */
#include "library/persistence/AppDataSerializationXOREncrypt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Orvalis::Serialization::AppDataSerializationXOREncrypt;
using Orvalis::Serialization::Bytes;
using Codec = AppDataSerializationXOREncrypt;

// The empty key passes here because there is no byte to combine with it; with text to encode or
// decode it is an error.
TEST(XorEncodingTest, EmptyTextScramblesToNothingWhateverTheKey) {
    for (const char* key : {"K", "QZVKRM", ""}) {
        EXPECT_TRUE(Codec::EncodeStringAsBinary("", key, 3).empty());
        EXPECT_EQ(Codec::EncodeString("", key, 3), "");
        EXPECT_EQ(Codec::DecodeString("", key, 3), "");
    }
}

// 'A' ^ 'K' = 0x0A and 'B' ^ 'K' = 0x09, rotated left by the count modulo 8.
TEST(XorEncodingTest, BytesAreXoredThenRotatedLeftByTheCountModuloEight) {
    struct Case {
        int count;
        const char* expected;
    };
    // Worked for count 5: 0x0A shifted left gives 0x140, whose ninth bit wraps round to make 0x41,
    // and 0x09 becomes 0x21. Counts 0, 8 and 16 leave the XORed bytes as they are, and 13 acts
    // like 5.
    for (Case c : {Case{0, "0A09"}, Case{8, "0A09"}, Case{16, "0A09"}, Case{1, "1412"}, Case{5, "4121"},
                   Case{13, "4121"}, Case{7, "0584"}}) {
        EXPECT_EQ(Codec::EncodeString("AB", "K", c.count), c.expected) << "count " << c.count;
        EXPECT_EQ(Codec::DecodeString(c.expected, "K", c.count), "AB") << "count " << c.count;
    }
}

TEST(XorEncodingTest, OnlyTheFirstBytesOfALongKeyAreUsed) {
    EXPECT_EQ(Codec::EncodeString("AB", "KK-unused-tail", 1), Codec::EncodeString("AB", "KK", 1));
}

TEST(XorEncodingTest, AOneByteKeyXorsEveryByteWithTheSameValue) {
    Bytes bytes = Codec::EncodeStringAsBinary("aaaa", "K", 0);
    EXPECT_EQ(bytes, Bytes(4, 'a' ^ 'K'));
}

TEST(XorEncodingTest, TheKeyCycleAdvancesPerUtf8ByteNotPerCharacter) {
    // "é" is C3 A9: it takes both key bytes, so the following "a" meets the first key byte again.
    EXPECT_EQ(Codec::EncodeString("\xC3\xA9"
                                  "a",
                                  "ab", 0),
              "A2CB00");
    std::string text = "Quïb läuft π, 🥧!";
    EXPECT_EQ(Codec::DecodeBinaryAsString(Codec::EncodeStringAsBinary(text, "QZVKRM", 3), "QZVKRM", 3), text);
}

TEST(XorEncodingTest, TextFormIgnoresALastUnpairedDigitAndAcceptsLowerCase) {
    // The pairs 41 and 21 give "AB"; the fifth digit has no partner and is dropped without an
    // error.
    EXPECT_EQ(Codec::DecodeString("41214", "K", 5), "AB");
    std::string upper = Codec::EncodeString("{\"coins\":12}", "QZVKRM", 3);
    std::string lower = upper;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Without a letter among the digits both strings would be equal and the lower-case check would
    // prove nothing.
    ASSERT_NE(lower, upper);
    EXPECT_EQ(Codec::DecodeString(lower, "QZVKRM", 3), "{\"coins\":12}");
}

TEST(XorEncodingTest, TextFormIsTheBinaryFormInUpperCaseHexadecimal) {
    std::string text = "{\"name\":\"Quib\"}";
    Bytes bytes = Codec::EncodeStringAsBinary(text, "Tq7Lw2Xe", 5);
    std::string hex = Codec::EncodeString(text, "Tq7Lw2Xe", 5);
    ASSERT_EQ(hex.size(), 2 * bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(std::stoi(hex.substr(2 * i, 2), nullptr, 16), bytes[i]);
    }
    EXPECT_EQ(hex.find_first_of("abcdef"), std::string::npos);
}

TEST(XorEncodingTest, WrongKeyOrCountDoesNotRestoreTheText) {
    Bytes bytes = Codec::EncodeStringAsBinary("{\"coins\":12}", "QZVKRM", 3);
    // This key differs in its sixth letter, so just bytes 5 and 11 of the twelve decode wrongly. A
    // wrong key gives wrong text here, not an exception.
    EXPECT_NE(Codec::DecodeBinaryAsString(bytes, "QZVKRN", 3), "{\"coins\":12}");
    EXPECT_NE(Codec::DecodeBinaryAsString(bytes, "QZVKRM", 4), "{\"coins\":12}");
}

TEST(XorEncodingTest, MalformedInputsAreReportedAsErrors) {
    EXPECT_THROW(Codec::DecodeString("4G", "K", 1), std::invalid_argument);
    EXPECT_THROW(Codec::DecodeString("4 21", "K", 1), std::invalid_argument);
    EXPECT_THROW(Codec::EncodeString("AB", "", 1), std::invalid_argument);
    EXPECT_THROW(Codec::DecodeString("4121", "", 1), std::invalid_argument);
    EXPECT_THROW(Codec::EncodeString("AB", "K", -1), std::invalid_argument);
}

struct Coins {
    int coins = 0;
    static constexpr auto SavedFields() {
        return std::tuple{Orvalis::Serialization::Field("coins", &Coins::coins)};
    }
};

// The default count is 6 for the six-letter key. The second key shows that characters are counted,
// not bytes: it gives 2, although its three bytes all take part in the XOR.
TEST(XorEncodingTest, WithoutACountTheKeyLengthInCharactersIsUsed) {
    Coins record{12};
    EXPECT_EQ(Codec::EncryptSerializableType(record, "QZVKRM"),
              Codec::EncodeString("{\"coins\":12}", "QZVKRM", 6));
    // Two characters, three bytes.
    EXPECT_EQ(Codec::EncryptSerializableTypeAsBinary(record, "\xC3\xA9x"),
              Codec::EncodeStringAsBinary("{\"coins\":12}", "\xC3\xA9x", 2));
}

} // namespace
