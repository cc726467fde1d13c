/*
 * Splits a duration into hours, minutes, seconds and hundredths and joins them as padded text. The
 * float version subtracts each larger part before working out the next and sends every cast
 * through a clamp; the millisecond version does the same job with integer division and remainders.
 */
#include "library/util/StringFormatting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Orvalis::Utilities {

namespace {
// Times read from a damaged save may be huge or not a number; the casts below
// must stay defined for them.
std::int64_t TruncateToInteger(float value) {
    // Just below 2^63 (about 9.223e18), so whatever passes both limit checks fits the 64-bit cast.
    constexpr float LIMIT = 9.2e18f;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= LIMIT) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -LIMIT) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::string Padded(std::int64_t value, std::int64_t padBelow) {
    std::string text = std::to_string(value);
    return value < padBelow ? "0" + text : text;
}
} // namespace

std::string StringFormatting::TotalSecondsToHoursMinutesSeconds(float elapsedTime, bool forceIncludeHours,
                                                                bool includeHundredths) {
    // 3725.5 s gives 1 hour with 125.5 s left, then 2 minutes, then 5 seconds: 01:02:05.50.
    // Not-a-number turns every part into 0.
    std::int64_t hours = TruncateToInteger(elapsedTime / 3600.0f);
    float rest = elapsedTime - static_cast<float>(hours) * 3600.0f;
    std::int64_t minutes = TruncateToInteger(rest / 60.0f);
    std::int64_t seconds = TruncateToInteger(rest - static_cast<float>(minutes) * 60.0f);
    // Taken from the full time and not from the rest, so the subtractions for hours and minutes
    // have no influence on it.
    std::int64_t hundredths =
        TruncateToInteger((elapsedTime - static_cast<float>(TruncateToInteger(elapsedTime))) * 100.0f);

    std::string text;
    // Without hours the text starts at the minutes: 7 s is 00:07, or 00:00:07 when hours are
    // forced.
    if (hours > 0 || forceIncludeHours) {
        text += Padded(hours, 10) + ":";
    }
    text += Padded(minutes, 10) + ":" + Padded(seconds, 10);
    if (includeHundredths) {
        text += "." + Padded(hundredths, 10);
    }
    return text;
}

std::string StringFormatting::TotalSecondsToHoursMinutesSeconds(float elapsedTime, bool includeHundredths) {
    return TotalSecondsToHoursMinutesSeconds(elapsedTime, false, includeHundredths);
}

std::string StringFormatting::TotalMillisecondsToHoursMinutesSeconds(std::int64_t milliseconds,
                                                                     bool forceIncludeHours,
                                                                     bool includeHundredths) {
    // Negative values only come from damaged data; they show as no time at all.
    const std::int64_t total = std::max<std::int64_t>(milliseconds, 0);
    const std::int64_t hours = total / 3'600'000;
    // 3'725'500 ms is 62 whole minutes, of which 60 already count as the hour, leaving 2.
    const std::int64_t minutes = total / 60'000 % 60;
    const std::int64_t seconds = total / 1000 % 60;
    std::string text;
    if (hours > 0 || forceIncludeHours) {
        text += Padded(hours, 10) + ":";
    }
    text += Padded(minutes, 10) + ":" + Padded(seconds, 10);
    if (includeHundredths) {
        // The last three digits are milliseconds and dividing by 10 drops the final one: 7109 ms
        // shows 00:07.10.
        text += "." + Padded(total % 1000 / 10, 10);
    }
    return text;
}

} // namespace Orvalis::Utilities
