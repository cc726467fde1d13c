#pragma once

namespace Orvalis::Utilities {

// A calendar date and wall-clock time, whole seconds, proleptic Gregorian.
struct LocalDateTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

} // namespace Orvalis::Utilities
