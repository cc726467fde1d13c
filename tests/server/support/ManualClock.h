#pragma once

#include "server/core/Clock.h"

#include <atomic>
#include <cstdint>

namespace ServerTestSupport {

// A server clock tests move by hand (tickets expire, throttling windows end).
class ManualClock : public Zintra::Server::Clock {
public:
    explicit ManualClock(std::int64_t now = 1'798'000'000'000) : now_(now) {}

    std::int64_t NowMilliseconds() const override { return now_.load(); }
    void Advance(std::int64_t milliseconds) { now_ += milliseconds; }

private:
    std::atomic<std::int64_t> now_;
};

} // namespace ServerTestSupport
