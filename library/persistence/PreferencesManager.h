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
// set-up error). A file that cannot be read leaves its record at its defaults; a
// value in it that does not fit its field is passed over with a warning naming the
// field, and the rest loads. Either way a copy of the file is kept beside it, as
// FILE.corrupt or, when that name is taken, FILE.2.corrupt, FILE.3.corrupt and so
// on (a copy is never replaced), and the record is marked modified so that the
// next save replaces the damaged file. A record whose write fails stays modified,
// so the next save tries again. The manager owns the currency and customization
// records and only refers to the records others register, which must outlive it.
class PreferencesManager {
public:
    static constexpr const char* KEY_CUSTOMIZATION = "CUSTOMIZATION";
    static constexpr const char* KEY_GAMECURRENCY = "GAMECURRENCY";
    static constexpr const char* CORRUPT_FILE_SUFFIX = ".corrupt";
    // Past this many copies of one file a damaged file is left where it is instead.
    static constexpr int MAX_CORRUPT_COPIES = 1000;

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
    // While held, SavePreferences writes nothing and remembers that it was asked; the records stay
    // modified, so none counts as saved before it is. Releasing writes what was asked, failures
    // handled as any save's. The game holds its saves until its first frame is on screen.
    void HoldSaves(bool hold);
    void LoadPreferences();
    // Throws std::logic_error in bulk mode.
    void LoadIndividualPreference(const std::string& key);
    // Throws when the bulk file cannot be written.
    void SavePreferencesKeyJSONPairList(const std::vector<GamePreferencesKeyJSONPair>& kJSONPairList);

    // The full paths of the copies of damaged files that the loads so far have kept, in order.
    const std::vector<std::string>& KeptCopies() const { return keptCopies; }

private:
    void LoadBulkPreferences();
    void WarnOfPassedOverValues(const std::string& fileName,
                                const std::vector<std::string>& passedOver) const;
    // True when a copy was kept (or there was no file to copy).
    bool KeepCorruptCopy(const std::string& fileName, const char* state);

    Serialization::PersistentDataFolder folder;
    Serialization::AppDataSerializationXOREncrypt serializer;
    PreferencesKeys keys;
    std::unique_ptr<GamePreferences> customObjectPreferences;
    std::vector<std::pair<std::string, GamePreferences*>> gameSaveDataDictionary;
    std::vector<std::string> keptCopies;
    bool savesHeld = false;
    bool heldSaveAsked = false;
};

} // namespace Orvalis::Persistence
