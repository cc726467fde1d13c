#include "server/core/IsoTime.h"

#include <chrono>

namespace Zintra::Server {

namespace {

// Boards write two moments an entry, so this avoids the formatting machinery of printf.
void Digits(char* at, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

std::string IsoTime(std::int64_t millisecondsSinceEpoch) {
    using namespace std::chrono;
    const sys_time<milliseconds> moment{milliseconds{millisecondsSinceEpoch}};
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const auto sinceMidnight = static_cast<int>((moment - day).count());
    std::string text = "0000-00-00T00:00:00.000Z";
    Digits(text.data(), static_cast<int>(date.year()), 4);
    Digits(text.data() + 5, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    Digits(text.data() + 8, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    Digits(text.data() + 11, sinceMidnight / 3'600'000, 2);
    Digits(text.data() + 14, sinceMidnight / 60'000 % 60, 2);
    Digits(text.data() + 17, sinceMidnight / 1000 % 60, 2);
    Digits(text.data() + 20, sinceMidnight % 1000, 3);
    return text;
}

} // namespace Zintra::Server
