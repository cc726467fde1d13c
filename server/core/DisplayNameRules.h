#pragma once

#include <string>
#include <string_view>

namespace Zintra::Server {

// What a display name must be: 3 to 25 Unicode code points of valid UTF-8 after leading and trailing
// spaces are trimmed, no control characters, nothing the word filter refuses.
class DisplayNameRules {
public:
    static constexpr std::size_t MIN_CODE_POINTS = 3;
    static constexpr std::size_t MAX_CODE_POINTS = 25;

    // The name to store; throws InvalidParams or ProfaneDisplayName.
    [[nodiscard]] static std::string Checked(std::string_view name);
    // Code points of valid UTF-8 (no overlong forms, no surrogates), or -1.
    [[nodiscard]] static long CountCodePoints(std::string_view text, bool& hasControlCharacter);
};

} // namespace Zintra::Server
