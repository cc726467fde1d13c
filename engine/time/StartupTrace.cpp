/*
 * Prints start-up steps with their times to standard error; the environment variable is looked up
 * once, on the first Mark, and even the value 0 turns tracing on.
 */
#include "engine/time/StartupTrace.h"

#include "engine/time/ProcessClock.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void StartupTrace::Mark(const char* step) {
    static const bool tracing = std::getenv("ZINTRA_STARTUP_TRACE") != nullptr;
    if (tracing) {
        std::fprintf(stderr, "start-up %7.1f ms  %s\n", ProcessClock::MillisecondsSinceStart(), step);
    }
}

} // namespace Engine
