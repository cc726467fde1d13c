/*
 * Wraps OpenSSL's comparison and random source, and writes bytes as hex text.
 */
#include "server/core/Crypto.h"

#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <vector>

namespace Zintra::Server {

std::string Crypto::UpperHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first, two digits a byte: 0xAF gives "AF".
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 0x0F];
    }
    return text;
}

bool Crypto::EqualInConstantTime(std::string_view left, std::string_view right) {
    // CRYPTO_memcmp takes one length for both sides, so sizes must match first; its time does not
    // depend on where the bytes differ.
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string Crypto::RandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    // Any result but 1 means the bytes cannot be used as random.
    if (RAND_bytes(bytes.data(), static_cast<int>(byteCount)) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return UpperHex(bytes.data(), byteCount);
}

} // namespace Zintra::Server
