#pragma once

#include "library/persistence/JsonSerializer.h"
#include "library/persistence/PersistentDataFolder.h"

#include <exception>
#include <optional>
#include <string>

namespace Orvalis::Serialization {

// Keeps records as plain JSON text in files of the persistent data folder.
// Loads of a missing file give nothing and log nothing; other failures throw to
// the caller, except SaveData, which logs and reports false.
class AppDataSerialization {
public:
    explicit AppDataSerialization(PersistentDataFolder folder);

    std::string GetDataFilePath(const std::string& filename) const;

    template <class T> std::optional<T> LoadData(const std::string& filename) const {
        auto text = folder.ReadText(filename);
        if (!text) {
            return std::nullopt;
        }
        return JsonSerializer::NewFromJsonText<T>(*text);
    }

    template <class T> [[nodiscard]] bool SaveData(const std::string& filename, const T& gameData) const {
        try {
            folder.WriteText(filename, JsonSerializer::ToJsonText(gameData));
            return true;
        } catch (const std::exception& failure) {
            LogSaveFailure(filename, failure);
            return false;
        }
    }

    std::optional<Bytes> LoadBinaryData(const std::string& filename) const;
    std::optional<std::string> LoadStringData(const std::string& filename) const;

protected:
    const PersistentDataFolder& Folder() const { return folder; }

private:
    static void LogSaveFailure(const std::string& filename, const std::exception& failure);

    PersistentDataFolder folder;
};

} // namespace Orvalis::Serialization
