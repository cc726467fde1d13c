/*
 * Checks that new GUID texts have the version 4 form and do not repeat.
 */
#include "library/util/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using Orvalis::Utilities::Guid;

TEST(GuidTest, TextHasTheHyphenatedVersionFourForm) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(Guid::NewGuidString(), form));
    std::array<std::uint8_t, 16> ones{};
    ones.fill(0xFF);
    // Bytes of 0xFF become 0x4F and 0xBF at the two marked places, so only four version bits and
    // two variant bits are overwritten.
    EXPECT_EQ(Guid::ToGuidString(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(Guid::ToGuidString({}), "00000000-0000-4000-8000-000000000000");
}

TEST(GuidTest, NewGuidsDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(seen.insert(Guid::NewGuidString()).second);
    }
}
