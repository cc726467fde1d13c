#pragma once

namespace Engine {

// With ZINTRA_STARTUP_TRACE set, prints each step of the start-up with the milliseconds since the
// program started (see ProcessClock) to the standard error, so a slow start shows where it waits.
class StartupTrace {
public:
    static void Mark(const char* step);
};

} // namespace Engine
