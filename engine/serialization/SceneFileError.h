#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A scene file that cannot become a scene: names the file, the object path (empty when the fault is
// not inside an object) and the field (empty when the fault is not in a field).
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string file, std::string objectPath, std::string field, const std::string& problem);

    const std::string& File() const { return file; }
    const std::string& ObjectPath() const { return objectPath; }
    const std::string& Field() const { return field; }

private:
    std::string file;
    std::string objectPath;
    std::string field;
};

} // namespace Engine
