/*
 * Holds the parts of the record store that need no template: paths and raw reads are passed on to
 * the folder, and failed saves are logged.
 */
#include "library/persistence/AppDataSerialization.h"

#include "engine/Log.h"

namespace Orvalis::Serialization {

AppDataSerialization::AppDataSerialization(PersistentDataFolder folder) : folder(std::move(folder)) {}

std::string AppDataSerialization::GetDataFilePath(const std::string& filename) const {
    return folder.GetFilePath(filename);
}

std::optional<Bytes> AppDataSerialization::LoadBinaryData(const std::string& filename) const {
    return folder.ReadBytes(filename);
}

std::optional<std::string> AppDataSerialization::LoadStringData(const std::string& filename) const {
    return folder.ReadText(filename);
}

// SaveData calls this while handling the exception and then returns just false, so the cause is
// kept nowhere but in this log line.
void AppDataSerialization::LogSaveFailure(const std::string& filename, const std::exception& failure) {
    Engine::Log::Error("Error writing file " + filename +
                       ", exception caught.   Exception: " + failure.what());
}

} // namespace Orvalis::Serialization
