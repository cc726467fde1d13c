/*
 * Reads the system clock and the C library's time zone and converts both to ticks counted from
 * year 1. The zone rules are loaded on construction, before an offset can be asked for.
 */
#include "library/util/SystemTimeSource.h"

#include "library/util/DateTimeTools.h"

#include <chrono>
#include <ctime>

namespace Orvalis::Utilities {

namespace {
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    // Division truncates towards zero, so -1 / 10'000'000 gives 0 and is corrected to -1. The
    // divisor must be positive.
    if (value % divisor != 0 && value < 0) {
        --quotient;
    }
    return quotient;
}
} // namespace

SystemTimeSource::SystemTimeSource() {
    // localtime_r, unlike localtime, need not read the TZ setting by itself.
    tzset();
}

std::int64_t SystemTimeSource::UtcNowTicks() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTimeTools::TICKS_PER_SECOND>>;
    auto sinceUnixEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTimeTools::UNIX_EPOCH_TICKS + sinceUnixEpoch.count();
}

std::int64_t SystemTimeSource::UtcOffsetTicks(std::int64_t utcTicks) const {
    // Seconds are floored so a moment just before the epoch lands in the right second.
    std::time_t seconds = static_cast<std::time_t>(
        FloorDivide(utcTicks - DateTimeTools::UNIX_EPOCH_TICKS, DateTimeTools::TICKS_PER_SECOND));
    std::tm local{};
    // A moment the C library can't convert is treated as UTC.
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC and already includes daylight-saving time.
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTimeTools::TICKS_PER_SECOND;
}

} // namespace Orvalis::Utilities
