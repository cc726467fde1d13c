#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Debug is routine bookkeeping (clean-up at quit and the like): sinks that want it see it, the
// standard error sink leaves it out so a player's terminal shows only what may need attention.
enum class LogLevel { Debug, Info, Warning, Error };

// The one logging facility. Log lines are plain text and quoted verbatim by
// the game's rules, so nothing is prefixed here; the sink decides the framing. Any thread may log:
// the sink sees one line at a time.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one (standard error by default).
    static Sink SetSink(Sink sink);
    static void WriteToStandardError(LogLevel level, std::string_view message);
};

} // namespace Engine
