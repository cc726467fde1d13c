/*
 * Swaps in a log sink that stores each line, and puts the old one back on destruction.
 */
#include "tests/common/LogCapture.h"

#include <algorithm>

namespace TestSupport {

LogCapture::LogCapture() {
    previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Engine::Log::SetSink(previous);
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

size_t LogCapture::Count(const std::string& text) const {
    // Only whole lines match: searching "saved" does not count "saved 3".
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& line) { return line.text == text; }));
}

} // namespace TestSupport
