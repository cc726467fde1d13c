#include "library/persistence/PreferencesManager.h"

#include "engine/Log.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Orvalis::Persistence {

using Engine::Log;

namespace {

const char* const BULK_MODE_ERROR =
    "PreferencesManager is set to save files as a single bundle but trying to load an individual preference!";

std::string KeyNotFoundForLoad(const std::string& key) {
    return "Unable to load data for key: " + key + ".  Key not found in game preferences dictionary.";
}

void LogLoadFailure(const std::exception& failure) {
    Log::Error(std::string("Unabled to load game preferences. Exception: ") + failure.what());
}

} // namespace

PreferencesManager::PreferencesManager(bool saveAsIndividualFiles, Serialization::PersistentDataFolder folder,
                                       PreferencesKeys keys,
                                       std::unique_ptr<GamePreferences> customObjectPreferences)
    : SaveAsIndividualFiles(saveAsIndividualFiles), serializer(std::move(folder)), keys(std::move(keys)),
      customObjectPreferences(std::move(customObjectPreferences)) {
    if (this->customObjectPreferences) {
        RegisterGamePreference(KEY_CUSTOMIZATION, *this->customObjectPreferences);
    }
    RegisterGamePreference(KEY_GAMECURRENCY, gameCurrencyPreferences);
}

void PreferencesManager::RegisterGamePreference(const std::string& key, GamePreferences& prefs) {
    if (Find(key)) {
        Log::Error("PreferencesManager error: Adding duplicate key for game specific data.");
        return;
    }
    prefs.SetDefaultEncoding(keys.DEFAULT_XOR, keys.DEFAULT_CIRC);
    gameSaveDataDictionary.emplace_back(key, &prefs);
}

GamePreferences* PreferencesManager::Find(const std::string& key) const {
    auto found = std::find_if(gameSaveDataDictionary.begin(), gameSaveDataDictionary.end(),
                              [&](const auto& entry) { return entry.first == key; });
    return found == gameSaveDataDictionary.end() ? nullptr : found->second;
}

void PreferencesManager::SavePreferences() {
    if (SaveAsIndividualFiles) {
        for (const auto& [key, prefs] : gameSaveDataDictionary) {
            SaveIndividualPreference(key);
        }
        return;
    }
    try {
        std::vector<GamePreferencesKeyJSONPair> pairs;
        for (const auto& [key, prefs] : gameSaveDataDictionary) {
            pairs.push_back({key, prefs->GetJSONSaveData()});
        }
        SavePreferencesKeyJSONPairList(pairs);
    } catch (const std::exception& failure) {
        Log::Error(std::string("Unabled to save game preferences. Exception: ") + failure.what());
    }
}

void PreferencesManager::SaveIndividualPreference(const std::string& key) {
    GamePreferences* prefs = Find(key);
    if (!prefs) {
        Log::Error("Unable to save preferences, key not found.  Key: " + key);
        return;
    }
    if (!prefs->IsModified) {
        return;
    }
    std::string fileName = prefs->GetFileName();
    try {
        Bytes data = prefs->GetEncryptedBinaryData();
        prefs->IsModified = false;
        serializer.SaveEncryptedBinaryData(fileName, data);
    } catch (const std::exception& failure) {
        // Still unsaved: the next save must try again.
        prefs->IsModified = true;
        Log::Error("Unabled to save game preferences file: " + fileName + ". Exception: " + failure.what());
    }
}

void PreferencesManager::LoadPreferences() {
    if (!SaveAsIndividualFiles) {
        LoadBulkPreferences();
        return;
    }
    for (const auto& [key, prefs] : gameSaveDataDictionary) {
        LoadIndividualPreference(key);
    }
}

void PreferencesManager::LoadIndividualPreference(const std::string& key) {
    if (!SaveAsIndividualFiles) {
        Log::Error(BULK_MODE_ERROR);
        throw std::logic_error(BULK_MODE_ERROR);
    }
    GamePreferences* prefs = Find(key);
    if (!prefs) {
        Log::Error(KeyNotFoundForLoad(key));
        return;
    }
    std::string fileName = prefs->GetFileName();
    try {
        prefs->LoadDataFromEncryptedBinaryData(serializer.LoadBinaryData(fileName));
        prefs->IsModified = false;
    } catch (const std::exception& failure) {
        LogLoadFailure(failure);
        KeepCorruptCopy(fileName);
    }
}

void PreferencesManager::SavePreferencesKeyJSONPairList(
    const std::vector<GamePreferencesKeyJSONPair>& kJSONPairList) {
    serializer.SaveAndEncryptDataAsBinary(keys.BULKSAVEFILENAME, kJSONPairList, keys.XORSTRING, keys.CIRC);
}

void PreferencesManager::LoadBulkPreferences() {
    std::optional<std::vector<GamePreferencesKeyJSONPair>> pairs;
    try {
        pairs = serializer.LoadEncryptedBinaryData<std::vector<GamePreferencesKeyJSONPair>>(
            keys.BULKSAVEFILENAME, keys.XORSTRING, keys.CIRC);
        if (!pairs) {
            throw std::runtime_error("file not found: " + keys.BULKSAVEFILENAME);
        }
    } catch (const std::exception& failure) {
        Log::Error(std::string("Unable to load BULK SAVE preferences.  Exception thrown: ") + failure.what());
        KeepCorruptCopy(keys.BULKSAVEFILENAME);
        return;
    }
    for (const auto& pair : *pairs) {
        GamePreferences* prefs = Find(pair.key);
        if (!prefs) {
            Log::Error(KeyNotFoundForLoad(pair.key));
            continue;
        }
        // One broken record must not cost the records after it.
        try {
            prefs->LoadDataFromJSON(pair.JSON);
            prefs->IsModified = false;
        } catch (const std::exception& failure) {
            LogLoadFailure(failure);
        }
    }
}

void PreferencesManager::KeepCorruptCopy(const std::string& fileName) const {
    try {
        if (auto bytes = serializer.LoadBinaryData(fileName)) {
            serializer.SaveEncryptedBinaryData(fileName + CORRUPT_FILE_SUFFIX, *bytes);
            // The load failure alone names no file; say which one and where its old content went.
            Log::Warning("PreferencesManager: " + fileName +
                         " is unreadable and starts from its defaults; kept as " + fileName +
                         CORRUPT_FILE_SUFFIX);
        }
    } catch (const std::exception& failure) {
        Log::Warning("PreferencesManager: could not keep a copy of the unreadable file " + fileName + ": " +
                     failure.what());
    }
}

} // namespace Orvalis::Persistence
