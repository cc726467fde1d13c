/*
 * Splits a count of milliseconds since 1970 into date and time of day with std::chrono, then
 * writes the digits over a fixed text. IsoTime hands WriteIsoTime a string already at full length.
 */
#include "server/core/IsoTime.h"

#include <algorithm>
#include <chrono>

namespace Zintra::Server {

namespace {

// Boards write two moments an entry, so this avoids the formatting machinery of printf.
void Digits(char* at, int value, int count) {
    // Fills from the right, so a short value gets leading zeros: 5 with count 3 gives "005".
    for (int i = count - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

void WriteIsoTime(std::int64_t millisecondsSinceEpoch, char* at) {
    using namespace std::chrono;
    const sys_time<milliseconds> moment{milliseconds{millisecondsSinceEpoch}};
    // floor rounds toward the past, so the time of day is never negative: -1 ms becomes 1969-12-31
    // and 86,399,999 ms.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const auto sinceMidnight = static_cast<int>((moment - day).count());
    std::copy_n("0000-00-00T00:00:00.000Z", ISO_TIME_LENGTH, at);
    Digits(at, static_cast<int>(date.year()), 4);
    Digits(at + 5, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    Digits(at + 8, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    Digits(at + 11, sinceMidnight / 3'600'000, 2);
    // The remainder drops whole hours: 36,245,123 ms is 604 minutes, written as 04 after hour 10.
    Digits(at + 14, sinceMidnight / 60'000 % 60, 2);
    Digits(at + 17, sinceMidnight / 1000 % 60, 2);
    Digits(at + 20, sinceMidnight % 1000, 3);
}

std::string IsoTime(std::int64_t millisecondsSinceEpoch) {
    std::string text(ISO_TIME_LENGTH, '0');
    WriteIsoTime(millisecondsSinceEpoch, text.data());
    return text;
}

} // namespace Zintra::Server
