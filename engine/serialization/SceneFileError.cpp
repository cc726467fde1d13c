/*
 * Builds the one-line message of a scene file error from its parts, and keeps those parts for
 * callers to read separately.
 */
#include "engine/serialization/SceneFileError.h"

namespace Engine {

namespace {
std::string Describe(const std::string& file, const std::string& objectPath, const std::string& field,
                     const std::string& problem) {
    std::string text = file;
    if (!objectPath.empty()) {
        text += ": object \"" + objectPath + "\"";
    }
    if (!field.empty()) {
        text += ": field \"" + field + "\"";
    }
    return text + ": " + problem;
}
} // namespace

// The message is built first: the base class is initialised before the members, which then move
// the strings away.
SceneFileError::SceneFileError(std::string file, std::string objectPath, std::string field,
                               const std::string& problem)
    : std::runtime_error(Describe(file, objectPath, field, problem)), file(std::move(file)),
      objectPath(std::move(objectPath)), field(std::move(field)) {}

} // namespace Engine
