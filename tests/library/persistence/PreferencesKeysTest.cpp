/*
 * Checks the save keys read from the settings: first those in the shipped settings file, then a
 * small set made in the test and spoiled one entry at a time. Reading them throws a runtime error
 * for an empty text, a negative count or a missing entry.
 */
#include "library/persistence/PreferencesKeys.h"

#include "engine/Settings.h"

#include "tests/common/TestAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>

namespace {

using Orvalis::Persistence::PreferencesKeys;

// Changing a shipped key makes every existing save unreadable, so the values are
// pinned here as well as checked for their form.
TEST(PreferencesKeysTest, TheShippedSettingsHoldKeysOfTheRightForm) {
    auto settings = Engine::Settings::Load(TestSupport::AssetDirectory() / "settings.json", {});
    PreferencesKeys keys = PreferencesKeys::FromSettings(settings);

    EXPECT_TRUE(std::regex_match(keys.DEFAULT_XOR, std::regex("[A-Z]{6}")));
    // Rotation works modulo 8, so 1 to 7 are the counts that really move bits within that range; 0
    // or 8 would leave plain XOR.
    EXPECT_TRUE(keys.DEFAULT_CIRC >= 1 && keys.DEFAULT_CIRC <= 7);
    EXPECT_EQ(keys.XORSTRING.size(), 8u);
    EXPECT_TRUE(keys.CIRC >= 1 && keys.CIRC <= 7);
    EXPECT_TRUE(std::regex_match(keys.BULKSAVEFILENAME, std::regex("[A-Z0-9]{1,8}\\.[A-Z]{1,3}")));
    EXPECT_EQ(keys.DEFAULT_XOR, "QZVKRM");
    EXPECT_EQ(keys.DEFAULT_CIRC, 3);
    EXPECT_EQ(keys.XORSTRING, "Tq7Lw2Xe");
    EXPECT_EQ(keys.CIRC, 5);
}

TEST(PreferencesKeysTest, EmptyKeysAndNegativeCountsAreSetUpErrors) {
    nlohmann::json good = {{"DEFAULT_XOR", "QZVKRM"},
                           {"DEFAULT_CIRC", 3},
                           {"XORSTRING", "Tq7Lw2Xe"},
                           {"CIRC", 5},
                           {"BULKSAVEFILENAME", "ZBULK.DAT"}};
    // Shows that the base set is accepted, so each failure below comes from the one value changed.
    EXPECT_NO_THROW(PreferencesKeys::FromSettings(Engine::Settings(good)));
    for (auto [key, value] : {std::pair<const char*, nlohmann::json>{"DEFAULT_XOR", ""},
                              {"XORSTRING", ""},
                              {"CIRC", -1},
                              {"DEFAULT_CIRC", -3},
                              {"BULKSAVEFILENAME", ""}}) {
        // A new copy for each round, so that faults do not add up.
        nlohmann::json bad = good;
        bad[key] = value;
        EXPECT_THROW(PreferencesKeys::FromSettings(Engine::Settings(bad)), std::runtime_error) << key;
    }
    // Alters the base set itself, so this has to stay after the loop that copies it.
    good.erase("CIRC");
    EXPECT_THROW(PreferencesKeys::FromSettings(Engine::Settings(good)), std::runtime_error);
}

} // namespace
