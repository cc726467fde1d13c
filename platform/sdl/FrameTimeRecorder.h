#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine::Sdl {

// What a benchmark compares between builds: when the first frame was shown, and how long each frame
// took to make (update, draw, present; with vsync the present also waits for the display), leaving
// out the wait for the next one.
class FrameTimeRecorder {
public:
    void FrameStarted();
    void FrameEnded();
    // {"firstFrameEpochMs": …, "frameWorkMs": [ … ]}; false when the file cannot be written.
    bool Write(const std::filesystem::path& file) const;

private:
    std::chrono::steady_clock::time_point started;
    std::optional<std::chrono::system_clock::time_point> firstFrame;
    std::vector<double> frameWorkMilliseconds;
};

} // namespace Engine::Sdl
