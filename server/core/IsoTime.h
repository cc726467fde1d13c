#pragma once

#include <cstdint>
#include <string>

namespace Zintra::Server {

// Moments as the protocol writes them: "2026-12-25T10:04:05.123Z" (UTC, milliseconds).
[[nodiscard]] std::string IsoTime(std::int64_t millisecondsSinceEpoch);

} // namespace Zintra::Server
