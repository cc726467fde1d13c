/*
 * Reads the system's wall clock in milliseconds and shares one stateless instance, made on the
 * first call to System and kept until exit.
 */
#include "server/core/Clock.h"

#include <chrono>

namespace Zintra::Server {

namespace {

class SystemClock : public Clock {
public:
    std::int64_t NowMilliseconds() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace

const Clock& Clock::System() {
    static const SystemClock clock;
    return clock;
}

} // namespace Zintra::Server
