#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Zintra::Server {

// The few cryptographic pieces the server needs, from the system's crypto library.
class Crypto {
public:
    [[nodiscard]] static bool EqualInConstantTime(std::string_view left, std::string_view right);
    [[nodiscard]] static std::string UpperHex(const unsigned char* bytes, std::size_t count);
    // Upper-case hex of `byteCount` bytes from a cryptographic source.
    [[nodiscard]] static std::string RandomHex(std::size_t byteCount);
};

} // namespace Zintra::Server
