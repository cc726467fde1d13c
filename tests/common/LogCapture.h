#pragma once

#include "engine/Log.h"

#include <string>
#include <vector>

namespace TestSupport {

// Collects every log line written while it lives, then restores the previous sink.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(const std::string& text) const;
    size_t Count(const std::string& text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    Engine::Log::Sink previous;
};

} // namespace TestSupport
