#pragma once

#include "library/persistence/AppDataSerializationXOREncrypt.h"
#include "library/persistence/GameCurrencyPreferences.h"
#include "library/persistence/GamePreferences.h"
#include "library/persistence/GamePreferencesKeyJSONPair.h"
#include "library/persistence/PreferencesKeys.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvalis::Persistence {

// The registry of preferences records, in registration order, and their files.
// Individual mode (the one the game uses) keeps each record in its own file and
// writes only modified records; bulk mode keeps every record's JSON in one file.
//
// Failures are logged, never thrown (except loading one record in bulk mode, a
// set-up error). A record that cannot be read keeps its defaults and a copy of
// its file is kept beside it as FILE.corrupt before a later save replaces it; a
// record whose write fails stays modified, so the next save tries again. The
// manager owns the currency and customization records and only refers to the
// records others register, which must outlive it.
class PreferencesManager {
public:
    static constexpr const char* KEY_CUSTOMIZATION = "CUSTOMIZATION";
    static constexpr const char* KEY_GAMECURRENCY = "GAMECURRENCY";
    static constexpr const char* CORRUPT_FILE_SUFFIX = ".corrupt";

    // The customization record lives in its own library; the game hands it in so
    // that it is registered first, as the first key of the registry.
    PreferencesManager(bool saveAsIndividualFiles, Serialization::PersistentDataFolder folder,
                       PreferencesKeys keys,
                       std::unique_ptr<GamePreferences> customObjectPreferences = nullptr);
    PreferencesManager(const PreferencesManager&) = delete;
    PreferencesManager& operator=(const PreferencesManager&) = delete;

    bool SaveAsIndividualFiles;
    GameCurrencyPreferences gameCurrencyPreferences;
    GamePreferences* CustomObjectPreferences() const { return customObjectPreferences.get(); }

    void RegisterGamePreference(const std::string& key, GamePreferences& prefs);
    GamePreferences* Find(const std::string& key) const;

    void SavePreferences();
    void SaveIndividualPreference(const std::string& key);
    void LoadPreferences();
    // Throws std::logic_error in bulk mode.
    void LoadIndividualPreference(const std::string& key);
    // Throws when the bulk file cannot be written.
    void SavePreferencesKeyJSONPairList(const std::vector<GamePreferencesKeyJSONPair>& kJSONPairList);

private:
    void LoadBulkPreferences();
    void KeepCorruptCopy(const std::string& fileName) const;

    Serialization::AppDataSerializationXOREncrypt serializer;
    PreferencesKeys keys;
    std::unique_ptr<GamePreferences> customObjectPreferences;
    std::vector<std::pair<std::string, GamePreferences*>> gameSaveDataDictionary;
};

} // namespace Orvalis::Persistence
