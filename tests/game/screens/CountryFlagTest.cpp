/*
 * Checks how a player's location becomes the name of a flag sprite, and that the asset folder
 * holds a picture for each name the country table can produce.
 */
#include "game/screens/CountryFlag.h"

#include "library/util/CountryCodeRows.h"
#include "library/util/CountryCodes.h"
#include "tests/common/TestAssets.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Zintra::CountryFlag;

TEST(CountryFlagTest, ARowsCountryGetsItsBannerAndAnythingElseTheNeutralMark) {
    const Orvalis::Utilities::CountryCodes countries;
    struct Case {
        std::optional<std::string> location;
        const char* sprite;
    };
    // A known country name is turned into its code, as Canada into CA; a missing, empty or
    // unmatched location falls back to UNKNOWN.
    const Case cases[] = {{"Canada", "flag_CA"},
                          {"USA", "flag_US"},
                          {std::nullopt, CountryFlag::UNKNOWN},
                          {"", CountryFlag::UNKNOWN},
                          {"ZZ", CountryFlag::UNKNOWN}};
    for (const Case& c : cases) {
        EXPECT_EQ(CountryFlag::SpriteName(c.location, countries), c.sprite) << c.location.value_or("(none)");
    }
}

TEST(CountryFlagTest, EveryCountryOfTheTableAndTheNeutralMarkHaveTheirPicture) {
    const std::filesystem::path folder = TestSupport::AssetDirectory() / "sprites" / "flags";
    // Walks the real table, so a country row added without its svg fails here.
    for (const Orvalis::Utilities::CountryCodeRow& row : Orvalis::Utilities::CountryCodeRows()) {
        EXPECT_TRUE(std::filesystem::exists(folder / ("flag_" + std::string(row.Code) + ".svg"))) << row.Code;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string(CountryFlag::UNKNOWN) + ".svg")));
}

} // namespace
