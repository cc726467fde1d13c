#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink = &Log::WriteToStandardError;
    return sink;
}

// Lines may come from several threads (a scene loading while the window opens); a sink may log too.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard lock(SinkMutex());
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
