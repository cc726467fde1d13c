#pragma once

#include "library/util/LocalDateTime.h"

#include <cstdint>

namespace Orvalis::Utilities {

// Stored moments and how long ago they were.
//
// A binary timestamp keeps the moment in UTC ticks (100 ns since
// 0001-01-01 00:00:00) in bits 0-61 and its kind in bits 62-63; only the
// local kind (bit 63) is written. A value with both kind bits clear is plain
// local ticks, so 0 - "never set" - reads as the first moment of year 1 and
// is always long ago. Some records store plain local ticks on their own.
// Everything reads "now" and the time zone from TimeSource::Current(), so
// tests and simulated runs can fix both.
class DateTimeTools {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
    // 1970-01-01 00:00:00 in ticks.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    static constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFF;
    static constexpr std::uint64_t LOCAL_KIND_BIT = 0x8000'0000'0000'0000;
    static constexpr std::uint64_t UTC_KIND_BIT = 0x4000'0000'0000'0000;
    // A UTC moment before year 1 (a local moment near year 1 east of
    // Greenwich) is stored wrapped by this much.
    static constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000;

    // Local "now" minus the stored moment, with fraction; negative when the
    // moment lies in the future. Both sides are local times, so a change of
    // daylight-saving time in between shifts the result by that change.
    static double GetDaysSince(std::int64_t datetimeBinary);
    static double GetHoursSince(std::int64_t datetimeBinary);
    static double GetMinutesSince(std::int64_t datetimeBinary);
    static double GetSecondsSince(std::int64_t datetimeBinary);

    // Now, as a local-kind binary timestamp: what every stored moment is made from.
    [[nodiscard]] static std::int64_t NowBinary();
    // Now, as plain local ticks.
    [[nodiscard]] static std::int64_t NowLocalTicks();

    [[nodiscard]] static std::int64_t UtcTicksToBinary(std::int64_t utcTicks);
    // In a repeated or skipped hour of a daylight-saving change the offset
    // in force just before the change is used.
    [[nodiscard]] static std::int64_t LocalTicksToBinary(std::int64_t localTicks);
    [[nodiscard]] static std::int64_t BinaryToLocalTicks(std::int64_t datetimeBinary);

    [[nodiscard]] static std::int64_t DateTimeToTicks(const LocalDateTime& dateTime);
    [[nodiscard]] static LocalDateTime TicksToDateTime(std::int64_t ticks);
    [[nodiscard]] static LocalDateTime BinaryToLocalDateTime(std::int64_t datetimeBinary);

private:
    static std::int64_t TicksSince(std::int64_t datetimeBinary);
};

} // namespace Orvalis::Utilities
