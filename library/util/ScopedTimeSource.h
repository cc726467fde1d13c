#pragma once

#include "library/util/TimeSource.h"

namespace Orvalis::Utilities {

// Makes a source the current one for its lifetime and then restores the
// previous one. The source must outlive this object.
class ScopedTimeSource {
public:
    explicit ScopedTimeSource(const TimeSource& source);
    ~ScopedTimeSource();
    ScopedTimeSource(const ScopedTimeSource&) = delete;
    ScopedTimeSource& operator=(const ScopedTimeSource&) = delete;

private:
    const TimeSource* previous;
};

} // namespace Orvalis::Utilities
