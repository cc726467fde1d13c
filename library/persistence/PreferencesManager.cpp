/*
 * Saves and loads a list of keyed preferences records, as one file per record or as one bundle,
 * depending on SaveAsIndividualFiles at the time of the call. Saving runs from SavePreferences to
 * SaveIndividualPreference, or through key and JSON pairs to the serializer; loading mirrors this.
 * Both directions share the record list, which Find searches by key, and the records' IsModified
 * flags, which decide what an individual save writes. Damaged files go to KeepCorruptCopy, whose
 * result tells the individual load whether to mark the record for rewriting. Records must be
 * registered before a load, because loading looks keys up and creates no records.
 */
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

// The folder is copied into its member before the parameter is moved into the serializer. Members
// initialise in declaration order, so folder has to stay declared above serializer.
PreferencesManager::PreferencesManager(bool saveAsIndividualFiles, Serialization::PersistentDataFolder folder,
                                       PreferencesKeys keys,
                                       std::unique_ptr<GamePreferences> customObjectPreferences)
    : SaveAsIndividualFiles(saveAsIndividualFiles), folder(folder), serializer(std::move(folder)),
      keys(std::move(keys)), customObjectPreferences(std::move(customObjectPreferences)) {
    // The parameter of the same name has been moved from and is null by now, so this-> is needed
    // to reach the member.
    if (this->customObjectPreferences) {
        RegisterGamePreference(KEY_CUSTOMIZATION, *this->customObjectPreferences);
    }
    RegisterGamePreference(KEY_GAMECURRENCY, gameCurrencyPreferences);
}

void PreferencesManager::RegisterGamePreference(const std::string& key, GamePreferences& prefs) {
    // On a duplicate key the first record stays registered, and the new one is not given the
    // default encoding.
    if (Find(key)) {
        Log::Error("PreferencesManager error: Adding duplicate key for game specific data.");
        return;
    }
    prefs.SetDefaultEncoding(keys.DEFAULT_XOR, keys.DEFAULT_CIRC);
    gameSaveDataDictionary.emplace_back(key, &prefs);
}

// A linear search over a vector, which keeps the registration order that saves and loads follow.
// Null means the key is unknown.
GamePreferences* PreferencesManager::Find(const std::string& key) const {
    auto found = std::find_if(gameSaveDataDictionary.begin(), gameSaveDataDictionary.end(),
                              [&](const auto& entry) { return entry.first == key; });
    return found == gameSaveDataDictionary.end() ? nullptr : found->second;
}

void PreferencesManager::HoldSaves(bool hold) {
    // The flag has to change before SavePreferences runs, or that call would just record another
    // request. Several requests made during one hold end in a single save.
    savesHeld = hold;
    if (!hold && heldSaveAsked) {
        heldSaveAsked = false;
        SavePreferences();
    }
}

void PreferencesManager::SavePreferences() {
    // A direct call of SaveIndividualPreference does not pass this check and writes even during a
    // hold.
    if (savesHeld) {
        heldSaveAsked = true;
        return;
    }
    if (SaveAsIndividualFiles) {
        for (const auto& [key, prefs] : gameSaveDataDictionary) {
            SaveIndividualPreference(key);
        }
        return;
    }
    // The list is complete before writing starts, so a record that throws while giving its JSON
    // leaves the bundle file as it was. IsModified is not consulted, since the bundle holds
    // unmodified records too.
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
        std::vector<std::string> passedOver =
            prefs->LoadDataFromEncryptedBinaryData(serializer.LoadBinaryData(fileName));
        prefs->IsModified = false;
        if (!passedOver.empty()) {
            WarnOfPassedOverValues(fileName, passedOver);
            // Written again from what loaded, the file stops warning; the copy keeps what it held.
            prefs->IsModified = KeepCorruptCopy(fileName, "is partly unreadable");
        }
    } catch (const std::exception& failure) {
        LogLoadFailure(failure);
        // False means no copy exists, so the record is not marked here and a save does not
        // overwrite the damaged file on account of this load. With no file present the result is
        // true, and the next save writes one.
        if (KeepCorruptCopy(fileName, "is unreadable and starts from its defaults")) {
            prefs->IsModified = true;
        }
    }
}

void PreferencesManager::SavePreferencesKeyJSONPairList(
    const std::vector<GamePreferencesKeyJSONPair>& kJSONPairList) {
    // File name, XORSTRING and CIRC have to match those in LoadBulkPreferences, or the bundle
    // cannot be read back.
    serializer.SaveAndEncryptDataAsBinary(keys.BULKSAVEFILENAME, kJSONPairList, keys.XORSTRING, keys.CIRC);
}

void PreferencesManager::LoadBulkPreferences() {
    std::optional<std::vector<GamePreferencesKeyJSONPair>> pairs;
    try {
        pairs = serializer.LoadEncryptedBinaryData<std::vector<GamePreferencesKeyJSONPair>>(
            keys.BULKSAVEFILENAME, keys.XORSTRING, keys.CIRC);
        if (!pairs) {
            // A missing bundle becomes an exception to share the handling below. KeepCorruptCopy
            // then finds no bytes and returns without a warning.
            throw std::runtime_error("file not found: " + keys.BULKSAVEFILENAME);
        }
    } catch (const std::exception& failure) {
        Log::Error(std::string("Unable to load BULK SAVE preferences.  Exception thrown: ") + failure.what());
        KeepCorruptCopy(keys.BULKSAVEFILENAME, "is unreadable and starts from its defaults");
        return;
    }
    // Gathered over the whole loop so that the bundle is copied once: three broken records lead to
    // one copy, not three.
    bool damaged = false;
    for (const auto& pair : *pairs) {
        GamePreferences* prefs = Find(pair.key);
        if (!prefs) {
            // An unknown key does not count as damage: it is logged, skipped and causes no copy.
            Log::Error(KeyNotFoundForLoad(pair.key));
            continue;
        }
        // One broken record must not cost the records after it.
        try {
            std::vector<std::string> passedOver = prefs->LoadDataFromJSON(pair.JSON);
            prefs->IsModified = false;
            WarnOfPassedOverValues(keys.BULKSAVEFILENAME + " (" + pair.key + ")", passedOver);
            damaged = damaged || !passedOver.empty();
        } catch (const std::exception& failure) {
            LogLoadFailure(failure);
            damaged = true;
        }
    }
    if (damaged) {
        KeepCorruptCopy(keys.BULKSAVEFILENAME, "is partly unreadable");
    }
}

void PreferencesManager::WarnOfPassedOverValues(const std::string& fileName,
                                                const std::vector<std::string>& passedOver) const {
    for (const std::string& value : passedOver) {
        Log::Warning("PreferencesManager: " + fileName + ": " + value + "; it takes its default.");
    }
}

bool PreferencesManager::KeepCorruptCopy(const std::string& fileName, const char* state) {
    // Copies the raw bytes to the first free name. With FILE.corrupt and FILE.2.corrupt taken,
    // WriteNewBytes returns false for numbers 1 and 2, and number 3 gives FILE.3.corrupt.
    // Exceptions end here as warnings because the loads call this from their catch blocks, where a
    // second throw would escape the load.
    try {
        std::optional<Bytes> bytes = serializer.LoadBinaryData(fileName);
        if (!bytes) {
            return true;
        }
        // Every damaged file is kept: a copy an earlier start made may be the only one of its kind.
        for (int number = 1; number <= MAX_CORRUPT_COPIES; ++number) {
            std::string copy =
                fileName + (number == 1 ? "" : "." + std::to_string(number)) + CORRUPT_FILE_SUFFIX;
            if (folder.WriteNewBytes(copy, *bytes)) {
                keptCopies.push_back(folder.GetFilePath(copy));
                Log::Warning("PreferencesManager: " + fileName + " " + state + "; kept as " + copy);
                return true;
            }
        }
        Log::Warning("PreferencesManager: " + fileName + " " + state + "; no copy kept, " +
                     std::to_string(MAX_CORRUPT_COPIES) + " copies are there already");
    } catch (const std::exception& failure) {
        Log::Warning("PreferencesManager: could not keep a copy of the unreadable file " + fileName + ": " +
                     failure.what());
    }
    return false;
}

} // namespace Orvalis::Persistence
