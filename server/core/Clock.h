#pragma once

#include <cstdint>

namespace Zintra::Server {

// Where the server's "now" comes from: milliseconds since 1970-01-01 UTC. Tests install their own to
// expire tickets and end throttling windows.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::int64_t NowMilliseconds() const = 0;

    static const Clock& System();
};

} // namespace Zintra::Server
