/*
 * Fills a C tm from the date and lets put_time print it by the rules of the given locale.
 */
#include "library/util/DateFormatting.h"

#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Orvalis::Utilities {

std::string DateFormatting::ShortDate(const LocalDateTime& date) {
    // Looked up on the first call and kept, so a later change of the environment doesn't reach
    // this overload.
    static const std::locale device = DeviceLocale();
    return ShortDate(date, device);
}

std::string DateFormatting::ShortDate(const LocalDateTime& date, const std::locale& locale) {
    std::tm parts{};
    // tm counts years from 1900 and months from 0: 2026-12-23 becomes 126, 11 and 23.
    parts.tm_year = date.Year - 1900;
    parts.tm_mon = date.Month - 1;
    parts.tm_mday = date.Day;
    std::ostringstream text;
    text.imbue(locale);
    text << std::put_time(&parts, "%x");
    return text.str();
}

std::locale DateFormatting::DeviceLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

} // namespace Orvalis::Utilities
