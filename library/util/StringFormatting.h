#pragma once

#include <cstdint>
#include <string>

namespace Orvalis::Utilities {

// Clock texts for race times: [hh:]mm:ss[.hh]. Every part is truncated, never
// rounded, and worked out in single precision, so a time shows exactly the
// digits its float holds (1.05 s is stored as 1.0499999 and shows 00:01.04).
class StringFormatting {
public:
    static std::string TotalSecondsToHoursMinutesSeconds(float elapsedTime, bool forceIncludeHours,
                                                         bool includeHundredths);
    static std::string TotalSecondsToHoursMinutesSeconds(float elapsedTime, bool includeHundredths);
    // The same text for a whole number of milliseconds (a board's value), worked out exactly: in
    // single precision 7100 ms would be 7.0999999 s and show 00:07.09.
    static std::string TotalMillisecondsToHoursMinutesSeconds(std::int64_t milliseconds,
                                                              bool forceIncludeHours, bool includeHundredths);
};

} // namespace Orvalis::Utilities
