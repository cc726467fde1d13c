#include "library/util/TimeSource.h"

#include "library/util/SystemTimeSource.h"

#include <atomic>

namespace Orvalis::Utilities {

namespace {
// Null means the system clock; an atomic so a source installed on the main
// thread is seen by worker threads that take time stamps.
std::atomic<const TimeSource*> installed{nullptr};
} // namespace

const TimeSource& TimeSource::System() {
    static const SystemTimeSource system;
    return system;
}

const TimeSource& TimeSource::Current() {
    const TimeSource* source = installed.load();
    return source != nullptr ? *source : System();
}

const TimeSource* TimeSource::Install(const TimeSource* source) {
    return installed.exchange(source);
}

} // namespace Orvalis::Utilities
