#include "library/util/SystemTimeSource.h"

#include "library/util/DateTimeTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using Orvalis::Utilities::DateTimeTools;
using Orvalis::Utilities::SystemTimeSource;

constexpr std::int64_t HOUR = DateTimeTools::TICKS_PER_HOUR;

// Sets the process time zone for one test and puts the old one back.
class TimeZoneOverride {
public:
    explicit TimeZoneOverride(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            previous = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneOverride() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous;
};

TEST(SystemTimeSourceTest, OffsetFollowsTheZoneRulesAtTheGivenMoment) {
    TimeZoneOverride zone("EST5EDT,M3.2.0,M11.1.0");
    SystemTimeSource source;
    struct Case {
        Orvalis::Utilities::LocalDateTime utc;
        std::int64_t offset;
    };
    const Case cases[] = {
        {{2026, 1, 15, 12, 0, 0}, -5 * HOUR}, {{2026, 7, 15, 12, 0, 0}, -4 * HOUR},
        {{2026, 3, 8, 6, 59, 59}, -5 * HOUR}, // the second before clocks go forward
        {{2026, 3, 8, 7, 0, 0}, -4 * HOUR},   {{1969, 12, 31, 23, 59, 59}, -5 * HOUR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(source.UtcOffsetTicks(DateTimeTools::DateTimeToTicks(c.utc)), c.offset)
            << c.utc.Year << "-" << c.utc.Month << "-" << c.utc.Day << " " << c.utc.Hour;
    }
}

TEST(SystemTimeSourceTest, NowAgreesWithTheCLibraryClock) {
    SystemTimeSource source;
    std::int64_t before =
        DateTimeTools::UNIX_EPOCH_TICKS + std::time(nullptr) * DateTimeTools::TICKS_PER_SECOND;
    std::int64_t now = source.UtcNowTicks();
    // std::time reads a coarse clock that may lag the fine one by a few milliseconds, so the bound
    // allows a whole second more than the read itself takes.
    std::int64_t after =
        DateTimeTools::UNIX_EPOCH_TICKS + (std::time(nullptr) + 2) * DateTimeTools::TICKS_PER_SECOND;
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

} // namespace
