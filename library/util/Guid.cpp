/*
 * Draws two 64-bit numbers from a generator owned by the calling thread, so no lock is needed, and
 * prints their bytes as hex. The fixed bits are set while printing, so a byte array passed in
 * directly gets them too.
 */
#include "library/util/Guid.h"

#include <random>

namespace Orvalis::Utilities {

std::string Guid::NewGuidString() {
    thread_local std::mt19937_64 generator{[] {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
        return std::mt19937_64(seed);
    }()};
    std::array<std::uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t value = generator();
        // Bytes are taken from the low end by shifting, so the result doesn't depend on the
        // machine's byte order.
        for (size_t j = 0; j < 8; ++j, value >>= 8) {
            bytes[i + j] = static_cast<std::uint8_t>(value & 0xFF);
        }
    }
    return ToGuidString(bytes);
}

std::string Guid::ToGuidString(std::array<std::uint8_t, 16> bytes) {
    // The high bits are overwritten whatever they were: 0xFF becomes 0x4F here and 0xBF in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Orvalis::Utilities
