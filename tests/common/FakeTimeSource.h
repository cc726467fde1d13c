#pragma once

#include "library/util/ScopedTimeSource.h"
#include "library/util/TimeSource.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <map>

namespace TestSupport {

// A clock and time zone that tests set by hand, installed while it lives.
// Only for test programs that link zintra_library_util.
class FakeTimeSource : public Orvalis::Utilities::TimeSource {
public:
    explicit FakeTimeSource(std::int64_t utcNowTicks = 0, std::int64_t offsetTicks = 0)
        : nowTicks(utcNowTicks), install(*this) {
        offsets[std::numeric_limits<std::int64_t>::min()] = offsetTicks;
    }

    std::int64_t UtcNowTicks() const override { return nowTicks; }
    std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const override {
        return std::prev(offsets.upper_bound(utcTicks))->second;
    }

    void SetUtcNow(std::int64_t utcTicks) { nowTicks = utcTicks; }
    void Advance(std::int64_t ticks) { nowTicks += ticks; }
    // From this UTC moment on, local time is offsetTicks ahead of UTC.
    void ChangeOffsetAt(std::int64_t utcTicks, std::int64_t offsetTicks) { offsets[utcTicks] = offsetTicks; }

private:
    std::int64_t nowTicks;
    std::map<std::int64_t, std::int64_t> offsets;
    Orvalis::Utilities::ScopedTimeSource install;
};

} // namespace TestSupport
