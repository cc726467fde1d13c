/*
 * Checks that an automation script waits for work still pending on its scene, and that it gives up
 * at a limit. SlowAnswer registers as pending work and posts its result to the scene's dispatcher
 * from a worker thread; Play runs a script against the same scene and returns the exit code and
 * error text.
 */
#include "engine/app/PendingWork.h"
#include "engine/scene/Scene.h"
#include "platform/headless/AutomationDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

using Platform::Headless::AutomationDriver;

// A call answered by another thread after a while in real time, as the network answers.
class SlowAnswer : public Engine::PendingWork {
public:
    explicit SlowAnswer(Engine::Scene& scene, std::chrono::milliseconds delay) : scene(scene) {
        scene.Dispatcher().AddPendingWork(*this);
        // Started after registration. The flag is set inside the posted task, so the work stays
        // pending until the dispatcher has run that task.
        worker = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            this->scene.Dispatcher().Post([this] { answered = true; });
        });
    }
    // The worker uses this object and the scene, so it must end before either goes away.
    ~SlowAnswer() override {
        worker.join();
        scene.Dispatcher().RemovePendingWork(*this);
    }
    bool HasPendingWork(double) const override { return !answered; }

    Engine::Scene& scene;
    std::atomic<bool> answered{false};
    std::thread worker;
};

struct ScriptRun {
    int exitCode;
    std::string err;
};

ScriptRun Play(Engine::Scene& scene, const std::string& script, double limitSeconds = 10.0) {
    std::ostringstream out, err;
    AutomationDriver driver(scene, out, err);
    driver.SetSettleLimit(limitSeconds);
    std::istringstream lines(script);
    // Braced initialisers are evaluated from left to right, so the error text is read after the
    // run.
    return {driver.Run(lines), err.str()};
}

TEST(AutomationSettle, SettleRunsFramesUntilTheAnswerHasBeenHandled) {
    Engine::Scene scene;
    SlowAnswer answer(scene, std::chrono::milliseconds(100));
    ScriptRun run = Play(scene, "settle\nquit\n");
    EXPECT_EQ(run.exitCode, AutomationDriver::Done) << run.err;
    EXPECT_TRUE(answer.answered);
}

TEST(AutomationSettle, TheEndOfAScriptSettlesToo) {
    Engine::Scene scene;
    SlowAnswer answer(scene, std::chrono::milliseconds(100));
    // There is no settle command here, so the wait must come from reaching the end of the script.
    EXPECT_EQ(Play(scene, "frames 1\n").exitCode, AutomationDriver::Done);
    EXPECT_TRUE(answer.answered);
}

TEST(AutomationSettle, WorkThatNeverSettlesEndsTheRunWithExitCodeFour) {
    Engine::Scene scene;
    // The 1.5 s delay is far above the 0.2 s limit, so the answer is still outstanding when the
    // run ends.
    SlowAnswer answer(scene, std::chrono::milliseconds(1500));
    ScriptRun run = Play(scene, "settle\nframes 1\n", 0.2);
    EXPECT_EQ(run.exitCode, AutomationDriver::Unsettled);
    EXPECT_NE(run.err.find("did not settle"), std::string::npos) << run.err;
    EXPECT_FALSE(answer.answered);
}

} // namespace
