#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zintra::Server {

// Moments as the protocol writes them: "2026-12-25T10:04:05.123Z" (UTC, milliseconds).
inline constexpr std::size_t ISO_TIME_LENGTH = 24;

// Writes ISO_TIME_LENGTH characters at `at`, no terminating zero.
void WriteIsoTime(std::int64_t millisecondsSinceEpoch, char* at);
[[nodiscard]] std::string IsoTime(std::int64_t millisecondsSinceEpoch);

} // namespace Zintra::Server
