#pragma once

#include "platform/headless/AutomationCommand.h"
#include "platform/headless/AutomationProbes.h"

#include <filesystem>
#include <functional>
#include <iosfwd>

namespace Engine {
class Scene;
}

namespace Platform::Headless {

// Plays a scene from a script, one command a line, at a fixed frame rate with simulated time, and
// acts through the same input path a player's finger and keys take. Exit codes: 0 done, 1 a
// command failed (e.g. a screenshot could not be written), 2 a bad line, 3 no such button or field,
// 4 work from other threads (backend answers) did not settle within SETTLE_REAL_SECONDS.
//
// Answers from the backend come in real time while the frames run on simulated time, so `settle`
// (and the end of every script) runs frames until nothing is in flight and nothing falls due
// within the next frame; that is what keeps scripted online play repeatable.
class AutomationDriver {
public:
    static constexpr int DEFAULT_FPS = 60;
    enum ExitCode { Done = 0, Failed = 1, BadCommand = 2, MissingTarget = 3, Unsettled = 4 };
    static constexpr double SETTLE_REAL_SECONDS = 10.0;

    // Writes the picture of the scene as it is now; false when the file could not be written.
    using ScreenshotWriter = std::function<bool(Engine::Scene&, const std::filesystem::path&)>;

    AutomationDriver(Engine::Scene& scene, std::ostream& out, std::ostream& err,
                     int framesPerSecond = DEFAULT_FPS);

    void SetScreenshotWriter(ScreenshotWriter writer) { screenshotWriter = std::move(writer); }
    // How long `settle` waits in real time before it gives up with exit code 4.
    void SetSettleLimit(double realSeconds) { settleLimitSeconds = realSeconds; }
    AutomationProbes& Probes() { return probes; }

    // Runs the script to its end or to `quit`; both end with the pause hook, then the quit hook.
    int Run(std::istream& script);

private:
    enum class Flow { Continue, Stop };

    Flow Execute(const AutomationCommand& command);
    void RunFrames(int count);
    int FramesFor(float seconds) const;
    void TapAt(float x, float y);
    void TypeDigit(char digit);
    void PrintText(const std::string& name);
    void Dump(const std::filesystem::path& file);
    void Screenshot(const std::filesystem::path& file);
    void Settle();
    void Quit();

    Engine::Scene& scene;
    std::ostream& out;
    std::ostream& err;
    int framesPerSecond;
    ScreenshotWriter screenshotWriter;
    AutomationProbes probes;
    bool quitSent = false;
    double settleLimitSeconds = SETTLE_REAL_SECONDS;
};

// A command's failure that ends the script with an exit code.
class AutomationFailure : public std::runtime_error {
public:
    AutomationFailure(int exitCode, const std::string& message)
        : std::runtime_error(message), exitCode(exitCode) {}
    const int exitCode;
};

} // namespace Platform::Headless
