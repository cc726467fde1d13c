#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Orvalis::Utilities {

// Random (version 4) GUIDs in their standard hyphenated text form, lower-case hex:
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". Used as transaction ids, so two calls must never agree;
// the generator is seeded from the system's entropy source once per thread.
class Guid {
public:
    [[nodiscard]] static std::string NewGuidString();
    // The text of sixteen bytes with the version and variant bits set.
    [[nodiscard]] static std::string ToGuidString(std::array<std::uint8_t, 16> bytes);
};

} // namespace Orvalis::Utilities
