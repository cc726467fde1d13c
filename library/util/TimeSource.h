#pragma once

#include <cstdint>

namespace Orvalis::Utilities {

// Where "now" and the local time zone come from. Moments are ticks of 100 ns
// since 0001-01-01 00:00:00 UTC. The system clock serves unless something
// (a test, a headless run) installs another source with ScopedTimeSource.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    virtual std::int64_t UtcNowTicks() const = 0;
    // Offset of local time from UTC, in ticks, in force at the given UTC moment.
    virtual std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const = 0;

    static const TimeSource& System();
    static const TimeSource& Current();

private:
    friend class ScopedTimeSource;
    static const TimeSource* Install(const TimeSource* source);
};

} // namespace Orvalis::Utilities
