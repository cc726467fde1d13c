#pragma once

#include <stdexcept>
#include <string>

namespace Orvalis::Serialization {

// JSON text that does not fit the record it is read into.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Orvalis::Serialization
