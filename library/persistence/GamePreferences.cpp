/*
 * Turns a record into JSON or one of two scrambled forms and fills it again from any of them.
 * Saving goes through BuildJSON, whose text Cached encodes and keeps; loading decodes first and
 * ends in LoadDataFromJSON. Both directions use the same key and rotation, so these must be set
 * before either.
 */
#include "library/persistence/GamePreferences.h"

#include "library/persistence/AppDataSerializationXOREncrypt.h"
#include "library/persistence/TolerantJsonParser.h"

namespace Orvalis::Persistence {

using Serialization::AppDataSerializationXOREncrypt;
using Serialization::JsonSerializer;
using Serialization::TolerantJsonParser;

void GamePreferences::SetDefaultEncoding(std::string xorString, int circulateCount) {
    defaultXor = std::move(xorString);
    defaultCirc = circulateCount;
    // Scrambled forms made with the old key must not be handed out under the new one.
    InvalidateCache();
}

void GamePreferences::InvalidateCache() {
    cachedJSON.reset();
    cachedEncryptedStringData.reset();
    cachedEncryptedBinaryData.reset();
}

// Rebuilding one form means the record may have changed since the others were
// made, so they are dropped rather than handed out stale later.
std::string GamePreferences::BuildJSON() {
    // Has to run before WriteSavedFields, or lookups changed since the last save would be missing
    // from the JSON.
    OnPreSaveDataPreparation();
    std::string json = JsonSerializer::Dump(WriteSavedFields());
    InvalidateCache();
    return json;
}

std::string GamePreferences::GetJSONSaveData() {
    return Cached(cachedJSON, [](std::string json) { return json; });
}

std::string GamePreferences::GetEncryptedStringData() {
    return Cached(cachedEncryptedStringData, [this](const std::string& json) {
        return AppDataSerializationXOREncrypt::EncodeString(json, GetXORString(), defaultCirc);
    });
}

Bytes GamePreferences::GetEncryptedBinaryData() {
    return Cached(cachedEncryptedBinaryData, [this](const std::string& json) {
        return AppDataSerializationXOREncrypt::EncodeStringAsBinary(json, GetXORString(), defaultCirc);
    });
}

std::vector<std::string>
GamePreferences::LoadDataFromEncryptedBinaryData(const std::optional<Bytes>& encryptedBinary) {
    // No data leaves the record untouched and gives the same empty list as a load where everything
    // fitted.
    if (!encryptedBinary) {
        return {};
    }
    return LoadDataFromJSON(
        AppDataSerializationXOREncrypt::DecodeBinaryAsString(*encryptedBinary, GetXORString(), defaultCirc));
}

std::vector<std::string>
GamePreferences::LoadDataFromEncryptedStringData(const std::optional<std::string>& encryptedString) {
    if (!encryptedString) {
        return {};
    }
    return LoadDataFromJSON(
        AppDataSerializationXOREncrypt::DecodeString(*encryptedString, GetXORString(), defaultCirc));
}

std::vector<std::string> GamePreferences::LoadDataFromJSON(const std::string& JSON) {
    std::vector<std::string> passedOver = ReadSavedFields(TolerantJsonParser::Parse(JSON));
    // Dropped before the hook runs, so even a hook that throws leaves no form of the old values
    // behind.
    InvalidateCache();
    OnLoadDataFromJSON();
    return passedOver;
}

} // namespace Orvalis::Persistence
