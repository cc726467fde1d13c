/*
 * Converts between stored timestamps, plain local ticks and calendar fields, with plain local
 * ticks as the common form in the middle. Reading a timestamp strips its kind bits and, when one
 * was set, adds the zone's offset; writing goes through UtcTicksToBinary, which sets the local
 * kind. The elapsed-time getters subtract two local values in whole ticks and divide last.
 */
#include "library/util/DateTimeTools.h"

#include "library/util/TimeSource.h"

#include <chrono>

namespace Orvalis::Utilities {

namespace {
std::int64_t LocalFromUtc(std::int64_t utcTicks) {
    // The offset is the one in force at the moment itself, not today's, so a winter moment read in
    // summer still shows winter time.
    return utcTicks + TimeSource::Current().UtcOffsetTicks(utcTicks);
}
} // namespace

double DateTimeTools::GetDaysSince(std::int64_t datetimeBinary) {
    // The cast comes before the division to keep the fraction: 432'000'000'000 ticks give 0.5
    // days.
    return static_cast<double>(TicksSince(datetimeBinary)) / TICKS_PER_DAY;
}

double DateTimeTools::GetHoursSince(std::int64_t datetimeBinary) {
    return static_cast<double>(TicksSince(datetimeBinary)) / TICKS_PER_HOUR;
}

double DateTimeTools::GetMinutesSince(std::int64_t datetimeBinary) {
    return static_cast<double>(TicksSince(datetimeBinary)) / TICKS_PER_MINUTE;
}

double DateTimeTools::GetSecondsSince(std::int64_t datetimeBinary) {
    return static_cast<double>(TicksSince(datetimeBinary)) / TICKS_PER_SECOND;
}

std::int64_t DateTimeTools::NowBinary() {
    return UtcTicksToBinary(TimeSource::Current().UtcNowTicks());
}

std::int64_t DateTimeTools::NowLocalTicks() {
    return LocalFromUtc(TimeSource::Current().UtcNowTicks());
}

std::int64_t DateTimeTools::UtcTicksToBinary(std::int64_t utcTicks) {
    // A negative value would spill into the kind bits. Wrapped, -1 is stored as
    // 0x3FFF'FFFF'FFFF'FFFF, and BinaryToLocalTicks takes the ceiling off again.
    if (utcTicks < 0) {
        utcTicks += TICKS_CEILING;
    }
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & TICKS_MASK) | LOCAL_KIND_BIT);
}

std::int64_t DateTimeTools::LocalTicksToBinary(std::int64_t localTicks) {
    const TimeSource& source = TimeSource::Current();
    // The offsets a day either side bracket any daylight-saving change near
    // this moment; take the earlier one unless only the later one fits.
    std::int64_t before = source.UtcOffsetTicks(localTicks - TICKS_PER_DAY);
    std::int64_t after = source.UtcOffsetTicks(localTicks + TICKS_PER_DAY);
    std::int64_t offset = before;
    // An offset fits when the UTC moment it leads to has that same offset. Where clocks go from +1
    // h to +2 h at 01:00 UTC, local 03:30 fails with +1 h (02:30 UTC has +2 h) and fits with +2 h.
    // The skipped 02:30 fits neither, so it keeps +1 h and becomes 01:30 UTC.
    if (source.UtcOffsetTicks(localTicks - before) != before &&
        source.UtcOffsetTicks(localTicks - after) == after) {
        offset = after;
    }
    return UtcTicksToBinary(localTicks - offset);
}

std::int64_t DateTimeTools::BinaryToLocalTicks(std::int64_t datetimeBinary) {
    auto bits = static_cast<std::uint64_t>(datetimeBinary);
    auto ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
    if ((bits & LOCAL_KIND_BIT) != 0) {
        // No offset reaches a day, so only wrapped moments lie this close to the ceiling.
        if (ticks > TICKS_CEILING - TICKS_PER_DAY) {
            ticks -= TICKS_CEILING;
        }
        return LocalFromUtc(ticks);
    }
    if ((bits & UTC_KIND_BIT) != 0) {
        // Never written by the game; read as the UTC moment it is.
        return LocalFromUtc(ticks);
    }
    return ticks;
}

std::int64_t DateTimeTools::DateTimeToTicks(const LocalDateTime& dateTime) {
    using namespace std::chrono;
    // No zone is applied, so the ticks are in whatever zone the fields were. A day past the end of
    // a valid month runs on into the next one: 30 February becomes 1 or 2 March.
    sys_days date{year{dateTime.Year} / month{static_cast<unsigned>(dateTime.Month)} /
                  day{static_cast<unsigned>(dateTime.Day)}};
    std::int64_t seconds = static_cast<std::int64_t>(date.time_since_epoch().count()) * 86'400 +
                           dateTime.Hour * 3'600 + dateTime.Minute * 60 + dateTime.Second;
    return UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND;
}

LocalDateTime DateTimeTools::TicksToDateTime(std::int64_t ticks) {
    using namespace std::chrono;
    duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>> sinceUnixEpoch{ticks - UNIX_EPOCH_TICKS};
    // Rounding down instead of towards zero keeps the time of day positive before 1970: one tick
    // before the epoch is day -1 plus 86'399 whole seconds, so 1969-12-31 23:59:59.
    auto date = floor<days>(sinceUnixEpoch);
    year_month_day calendar{sys_days{date}};
    hh_mm_ss<seconds> time{floor<seconds>(sinceUnixEpoch - date)};
    return LocalDateTime{static_cast<int>(calendar.year()),
                         static_cast<int>(static_cast<unsigned>(calendar.month())),
                         static_cast<int>(static_cast<unsigned>(calendar.day())),
                         static_cast<int>(time.hours().count()),
                         static_cast<int>(time.minutes().count()),
                         static_cast<int>(time.seconds().count())};
}

LocalDateTime DateTimeTools::BinaryToLocalDateTime(std::int64_t datetimeBinary) {
    return TicksToDateTime(BinaryToLocalTicks(datetimeBinary));
}

std::int64_t DateTimeTools::TicksSince(std::int64_t datetimeBinary) {
    return NowLocalTicks() - BinaryToLocalTicks(datetimeBinary);
}

} // namespace Orvalis::Utilities
