#pragma once

namespace Engine {

// Milliseconds since the program started running (its static initialisation, just after the
// system loaded it): how long start-up took until some moment.
class ProcessClock {
public:
    [[nodiscard]] static double MillisecondsSinceStart();
};

} // namespace Engine
