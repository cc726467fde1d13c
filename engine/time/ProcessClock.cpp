/*
 * Measures from a steady clock reading taken during static initialisation, so changes to the
 * system time do not affect it.
 */
#include "engine/time/ProcessClock.h"

#include <chrono>

namespace Engine {

namespace {
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
} // namespace

double ProcessClock::MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

} // namespace Engine
