/*
 * Measures each frame's work on the steady clock, from FrameStarted to the FrameEnded that must
 * follow it, and keeps every sample in memory until Write puts them all out as one line of JSON.
 */
#include "platform/sdl/FrameTimeRecorder.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Engine::Sdl {

void FrameTimeRecorder::FrameStarted() {
    started = std::chrono::steady_clock::now();
}

void FrameTimeRecorder::FrameEnded() {
    if (!firstFrame) {
        // The system clock, unlike the steady one, gives a time that can be compared with times
        // taken by other processes.
        firstFrame = std::chrono::system_clock::now();
    }
    const std::chrono::duration<double, std::milli> work = std::chrono::steady_clock::now() - started;
    frameWorkMilliseconds.push_back(work.count());
}

bool FrameTimeRecorder::Write(const std::filesystem::path& file) const {
    nlohmann::json report = {{"frameWorkMs", frameWorkMilliseconds}};
    if (firstFrame) {
        report["firstFrameEpochMs"] =
            std::chrono::duration_cast<std::chrono::milliseconds>(firstFrame->time_since_epoch()).count();
    }
    std::ofstream out(file, std::ios::trunc);
    out << report.dump() << '\n';
    // Flushed before the check, so that a failed open and an error in the last buffered bytes both
    // give false.
    return static_cast<bool>(out.flush());
}

} // namespace Engine::Sdl
