#pragma once

#include "library/util/LocalDateTime.h"

#include <locale>
#include <string>

namespace Orvalis::Utilities {

// Dates as the player reads them: the short numeric form of a locale (the device's by default),
// e.g. 12/23/26 in the classic locale. Only the calendar date; the time of day is left out.
class DateFormatting {
public:
    [[nodiscard]] static std::string ShortDate(const LocalDateTime& date);
    [[nodiscard]] static std::string ShortDate(const LocalDateTime& date, const std::locale& locale);
    // The locale the environment names, or the classic one when it names none the system knows.
    [[nodiscard]] static std::locale DeviceLocale();
};

} // namespace Orvalis::Utilities
