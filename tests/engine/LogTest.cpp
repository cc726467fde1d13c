#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesVerbatimAndRestoresTheSink) {
    {
        TestSupport::LogCapture capture;
        Engine::Log::Error("PreferencesManager error: Adding duplicate key for game specific data.");
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_TRUE(
            capture.Contains("PreferencesManager error: Adding duplicate key for game specific data."));
    }
    TestSupport::LogCapture outer;
    {
        TestSupport::LogCapture inner;
        Engine::Log::Info("inner");
    }
    Engine::Log::Info("outer");
    EXPECT_EQ(outer.Count("outer"), 1u);
    EXPECT_EQ(outer.Count("inner"), 0u);
}
