#pragma once

#include <string>
#include <string_view>

namespace Zintra::Server {

// The form two display names share when they are equal without regard to case: every letter lowered
// by the Unicode rules of the C.UTF-8 locale. Bytes that are not valid UTF-8 stay as they are.
[[nodiscard]] std::string NameKey(std::string_view displayName);

} // namespace Zintra::Server
