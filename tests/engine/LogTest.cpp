/*
 * Checks that a log capture receives lines exactly as written, gives the sink back when it goes,
 * and loses nothing when several threads log at once.
 */
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(Log, CaptureSeesLinesVerbatimAndRestoresTheSink) {
    {
        TestSupport::LogCapture capture;
        Engine::Log::Error("PreferencesManager error: Adding duplicate key for game specific data.");
        // ASSERT, as the next line indexes the first entry.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_TRUE(
            capture.Contains("PreferencesManager error: Adding duplicate key for game specific data."));
    }
    TestSupport::LogCapture outer;
    {
        // While both live the inner capture takes the lines; once it is gone the outer one gets
        // them again, so it must hold "outer" but not "inner".
        TestSupport::LogCapture inner;
        Engine::Log::Info("inner");
    }
    Engine::Log::Info("outer");
    EXPECT_EQ(outer.Count("outer"), 1u);
    EXPECT_EQ(outer.Count("inner"), 0u);
}

// A scene loads on one thread while the window opens on another; both log.
TEST(Log, LinesFromSeveralThreadsAllArriveWhole) {
    TestSupport::LogCapture capture;
    constexpr int THREADS = 4;
    constexpr int LINES = 2000;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < THREADS; ++thread) {
        writers.emplace_back([thread] {
            for (int line = 0; line < LINES; ++line) {
                Engine::Log::Info("writer " + std::to_string(thread));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    // 4 × 2000 = 8000 lines in all. The count for each writer below then catches lines that
    // arrived but were mixed up.
    ASSERT_EQ(capture.Lines().size(), static_cast<size_t>(THREADS * LINES));
    for (int thread = 0; thread < THREADS; ++thread) {
        EXPECT_EQ(capture.Count("writer " + std::to_string(thread)), static_cast<size_t>(LINES));
    }
}
