#pragma once

#include "library/persistence/JsonSerializer.h"
#include "library/persistence/PersistentDataFolder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvalis::Persistence {

using Serialization::Bytes;
using Serialization::Json;

// A record of saved state with its own data file. Subclasses (see
// PreferencesRecord) declare their saved fields; this class produces and reads
// their JSON and scrambled forms and keeps the last forms while the record is
// unmodified. None of its own fields is saved.
//
// Whoever changes a saved field sets IsModified (records' own operations do it
// for them); the manager writes only modified records and clears the flag.
class GamePreferences {
public:
    GamePreferences() = default;
    virtual ~GamePreferences() = default;
    GamePreferences(const GamePreferences&) = delete;
    GamePreferences& operator=(const GamePreferences&) = delete;

    bool IsModified = false;

    virtual std::string GetFileName() const = 0;
    // Runs after the saved fields were filled from JSON: rebuild lookups here.
    virtual void OnLoadDataFromJSON() {}
    // Runs before the JSON is produced: copy lookups into saved fields here.
    virtual void OnPreSaveDataPreparation() {}
    virtual std::string GetXORString() const { return defaultXor; }

    // The key and rotation of every record file, from the settings; the manager
    // sets them when it registers the record.
    void SetDefaultEncoding(std::string xorString, int circulateCount);

    // Forgets every cached form.
    void InvalidateCache();

    std::string GetJSONSaveData();
    std::string GetEncryptedStringData();
    Bytes GetEncryptedBinaryData();

    // Each throws when the data is not a JSON object; the record is then left as it was (unless a
    // load hook failed part way). A value that does not fit its field is passed over and the field
    // keeps what it had; the result names each one (empty when everything fitted).
    std::vector<std::string> LoadDataFromEncryptedBinaryData(const std::optional<Bytes>& encryptedBinary);
    std::vector<std::string>
    LoadDataFromEncryptedStringData(const std::optional<std::string>& encryptedString);
    std::vector<std::string> LoadDataFromJSON(const std::string& JSON);

protected:
    virtual Json WriteSavedFields() const = 0;
    // Reads what fits (JsonSerializer::FromJsonLenient) and returns what was passed over.
    virtual std::vector<std::string> ReadSavedFields(const Json& json) = 0;

    bool useCacheForSaveData = true;

private:
    // The cached form while it may be reused, else a new one made from fresh JSON.
    template <class Form, class Encode> Form Cached(std::optional<Form>& cached, Encode encode) {
        if (!cached || !useCacheForSaveData || IsModified) {
            std::string json = BuildJSON();
            cached = encode(std::move(json));
        }
        return *cached;
    }
    std::string BuildJSON();

    std::string defaultXor;
    int defaultCirc = 0;
    std::optional<std::string> cachedJSON;
    std::optional<std::string> cachedEncryptedStringData;
    std::optional<Bytes> cachedEncryptedBinaryData;
};

} // namespace Orvalis::Persistence
