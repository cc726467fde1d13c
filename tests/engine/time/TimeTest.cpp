/*
 * Steps one frame clock by hand at normal, stopped and doubled scale, then feeds it negative
 * values.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using Engine::Time;

TEST(FrameTime, ScaledTimeFollowsTheScaleAndRealTimeDoesNot) {
    Time time;
    EXPECT_EQ(time.FrameCount(), 0);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
    time.Advance(0.5f);
    time.SetTimeScale(0.0f);
    time.Advance(0.25f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_EQ(time.UnscaledDeltaTime(), 0.25f);
    time.SetTimeScale(2.0f);
    time.Advance(0.25f);
    EXPECT_EQ(time.DeltaTime(), 0.5f);
    // Scaled time adds 0.5 + 0 + 0.5 and real time 0.5 + 0.25 + 0.25, so both reach 1.0 by
    // different routes.
    EXPECT_FLOAT_EQ(time.ScaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(time.RealtimeSinceStartup(), 1.0f);
    EXPECT_EQ(time.FrameCount(), 3);

    time.SetTimeScale(-1.0f);
    time.Advance(-1.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    EXPECT_EQ(time.UnscaledDeltaTime(), 0.0f) << "time never runs backwards";
    EXPECT_FLOAT_EQ(time.RealtimeSinceStartup(), 1.0f);
}
