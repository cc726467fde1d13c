/*
 * Each object remembers the source it displaced, so nested ones must end in reverse order.
 */
#include "library/util/ScopedTimeSource.h"

namespace Orvalis::Utilities {

ScopedTimeSource::ScopedTimeSource(const TimeSource& source) : previous(TimeSource::Install(&source)) {}

ScopedTimeSource::~ScopedTimeSource() {
    TimeSource::Install(previous);
}

} // namespace Orvalis::Utilities
