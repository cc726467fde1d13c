#pragma once

#include "library/util/TimeSource.h"

namespace Orvalis::Utilities {

// The machine's clock and time zone (the TZ rules the C library reads).
class SystemTimeSource : public TimeSource {
public:
    SystemTimeSource();

    std::int64_t UtcNowTicks() const override;
    std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const override;
};

} // namespace Orvalis::Utilities
