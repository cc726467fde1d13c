#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink = &Log::WriteToStandardError;
    return sink;
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::WriteToStandardError(LogLevel level, std::string_view message) {
    if (level == LogLevel::Debug) {
        return;
    }
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

} // namespace Engine
