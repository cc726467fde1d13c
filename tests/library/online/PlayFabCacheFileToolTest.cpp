/*
 * Takes a cache file through a full round trip: the preferences manager saves it, the data tool
 * decodes it to JSON and encodes an edited copy, and a second manager loads the result. Both sides
 * are built with the same test keys, and the file on disk is the only thing they share.
 */
#include "library/online/PlayFabCachePreferences.h"
#include "library/persistence/DataFileTool.h"
#include "library/persistence/PreferencesManager.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences;

// The data tool reads and writes the backend cache with the scrambling the game saves it with.
TEST(PlayFabCacheFileToolTest, TheDataToolDecodesAndEncodesTheCacheFile) {
    TestSupport::TempDirectory folder;
    {
        // Manager and cache end with this block, so later steps can get the name only from the
        // file.
        Orvalis::Persistence::PreferencesManager manager(
            true, Orvalis::Serialization::PersistentDataFolder(folder.Path()),
            TestSupport::PreferencesTestKeys());
        PlayFabCachePreferences cache;
        manager.RegisterGamePreference("PlayFabPreferences", cache);
        cache.DisplayName = "Pipwick";
        // The name was assigned straight to the field, so the test sets the changed flag itself
        // before saving.
        cache.IsModified = true;
        manager.SavePreferences();
    }
    Orvalis::Persistence::DataFileTool tool(TestSupport::PreferencesTestKeys());
    const std::string file = (folder.Path() / PlayFabCachePreferences::FILENAME).string();
    std::istringstream none;
    std::ostringstream out, err;
    ASSERT_EQ(tool.Run({"decode", file}, none, out, err), 0) << err.str();
    auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["DisplayName"], "Pipwick");

    json["DisplayName"] = "Renamed";
    std::istringstream edited(json.dump());
    ASSERT_EQ(tool.Run({"encode", file}, edited, out, err), 0) << err.str();
    Orvalis::Persistence::PreferencesManager manager(
        true, Orvalis::Serialization::PersistentDataFolder(folder.Path()),
        TestSupport::PreferencesTestKeys());
    PlayFabCachePreferences cache;
    // The cache has to be registered before loading, since that is how the manager knows which
    // object to fill.
    manager.RegisterGamePreference("PlayFabPreferences", cache);
    manager.LoadPreferences();
    EXPECT_EQ(cache.DisplayName, "Renamed");
}

} // namespace
