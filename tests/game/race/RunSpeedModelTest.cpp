/*
 * Feeds RunSpeedModel plain numbers and checks the speed it returns for the next step. Flags stand
 * 6 units apart, and the speed rises, holds or falls by comparing it with the pace that would
 * close the gap in one second. All inputs are passed as arguments, so the tests share no state.
 */
#include "game/race/RunSpeedModel.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Zintra::RunSpeedModel;

// With a step of 0.1 s an acceleration of 15 adds 1.5, turning 8.0 into 9.5, and braking at 50
// takes off 5.
constexpr float DT = 0.1f;

// lastGap reveals a new digit: when gap is larger than lastGap, the runner keeps its speed for
// this step.
struct SpeedCase {
    const char* situation;
    float speed;
    float gap;
    float lastGap;
    int correct;
    float position;
    float minSpeed;
    bool skipRun;
    float expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints the situation instead of
// the raw bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << c.situation;
}

class RunSpeedModelCases : public testing::TestWithParam<SpeedCase> {};

TEST_P(RunSpeedModelCases, NextSpeed) {
    const SpeedCase& c = GetParam();
    EXPECT_FLOAT_EQ(
        RunSpeedModel::NextSpeed(c.speed, c.gap, c.lastGap, c.correct, c.position, DT, c.minSpeed, c.skipRun),
        c.expected)
        << c.situation;
}

// Gap 3 flags = 18 units to cover in one second; gap 1 = 6 units.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RunSpeedModelCases,
    testing::Values(
        SpeedCase{"standing start is lifted to the minimum", 0.0f, 0.5f, 0.5f, 1, 3.0f, 6.0f, false, 6.0f},
        SpeedCase{"training minimum is higher", 0.0f, 0.5f, 0.5f, 1, 3.0f, 7.8f, false, 7.8f},
        SpeedCase{"slower than the one-second pace, no new digit: accelerates", 8.0f, 3.0f, 3.1f, 5, 12.0f,
                  6.0f, false, 9.5f},
        SpeedCase{"a digit arrived (gap grew): keeps its speed", 8.0f, 3.0f, 2.0f, 5, 12.0f, 6.0f, false,
                  8.0f},
        SpeedCase{"faster than the pace, far behind: slows by 10", 20.0f, 3.0f, 3.1f, 5, 12.0f, 6.0f, false,
                  19.0f},
        SpeedCase{"faster than the pace, close: slows by 50", 10.0f, 1.5f, 1.6f, 5, 21.0f, 6.0f, false, 6.0f},
        SpeedCase{"never below the minimum while behind", 6.5f, 0.2f, 0.3f, 5, 28.8f, 6.0f, false, 6.0f},
        SpeedCase{"on the target: keeps the minimum", 9.0f, 0.0f, 0.1f, 5, 30.0f, 6.0f, false, 6.0f},
        SpeedCase{"less than one unit past: keeps the minimum", 9.0f, -0.15f, 0.0f, 5, 30.9f, 6.0f, false,
                  6.0f},
        SpeedCase{"one unit past: stops at once", 9.0f, -0.17f, 0.0f, 5, 31.0f, 6.0f, false, 0.0f},
        SpeedCase{"no correct digit yet: stands", 0.0f, 0.0f, 0.0f, 0, 0.0f, 6.0f, false, 0.0f},
        SpeedCase{"perfect race lost on the first key: never runs", 0.0f, 0.23f, 0.0f, 0, -1.4f, 6.0f, true,
                  0.0f}));

TEST(RunSpeedModel, GapCountsFlagsStillToRun) {
    EXPECT_FLOAT_EQ(RunSpeedModel::Gap(3, 6.0f), 2.0f);
    // 1 - (-1.5 / 6) = 1.25, so a position behind the start adds to the gap.
    EXPECT_FLOAT_EQ(RunSpeedModel::Gap(1, -1.5f), 1.25f);
}

TEST(RunSpeedModel, FinishingRunSpeedsUpOnlyWhileShortOfTheRemainingDistance) {
    // Flag 25 stands at 150, so 10 units remain from 140: a speed of 6 is below that and gains
    // 1.5, while 12 is above it and stays.
    EXPECT_FLOAT_EQ(RunSpeedModel::FinishingSpeed(6.0f, 25, 140.0f, DT), 7.5f);
    EXPECT_FLOAT_EQ(RunSpeedModel::FinishingSpeed(12.0f, 25, 140.0f, DT), 12.0f);
}

TEST(RunSpeedModel, StoppingBrakesAtFiftyAndEndsAtZero) {
    EXPECT_FLOAT_EQ(RunSpeedModel::StoppingSpeed(10.0f, DT), 5.0f);
    // 3 - 5 would be -2, so the result is held at 0.
    EXPECT_FLOAT_EQ(RunSpeedModel::StoppingSpeed(3.0f, DT), 0.0f);
}

} // namespace
