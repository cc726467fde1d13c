#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A field value that cannot be read; the scene file loader adds the file and object path.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string field, const std::string& problem)
        : std::runtime_error(problem), field(std::move(field)) {}
    const std::string& Field() const { return field; }

private:
    std::string field;
};

} // namespace Engine
