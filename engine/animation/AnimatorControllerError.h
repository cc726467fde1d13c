#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// An animation controller file that cannot be used; the message names the file and the fault.
class AnimatorControllerError : public std::runtime_error {
public:
    AnimatorControllerError(const std::string& file, const std::string& problem)
        : std::runtime_error("animation controller " + file + ": " + problem), file(file) {}

    const std::string& File() const { return file; }

private:
    std::string file;
};

} // namespace Engine
