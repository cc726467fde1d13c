/*
 * Drives the pacer and the frame-time report with tick counts made up by the test, so no real time
 * passes and the expected numbers are exact. For the pacer the test supplies both clock and sleep:
 * work moves `now` forward, and the sleep callback records the ticks asked for and moves the same
 * `now`. The report is handed the tick at which a frame was shown and its work time, and writes
 * into a string stream.
 */
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrameTimeReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using namespace Engine::Sdl;

// A frame of 10 ticks; each step is a frame's work, then the wait the pacer chose.
TEST(FramePacerTest, WaitsOnlyForWhatIsLeftOfEachPeriodAndDoesNotHurryAfterALongStall) {
    struct Case {
        const char* what;
        std::vector<uint64_t> work;
        std::vector<uint64_t> expectedWaits;
    };
    for (const Case& item : {
             // In the second row the deadlines are 10, 20, 30 and 40: work ends at 24, so there is
             // no wait, then at 27, leaving 3 until 30. In the third, work ends at 55 and the next
             // deadline is 65, so 58 waits 7.
             Case{"work that fits: shown every 10 ticks", {3, 3, 7, 0}, {7, 7, 3, 10}},
             Case{"a frame a little late: the next one catches up", {3, 14, 3, 3}, {7, 0, 3, 7}},
             Case{"a long stall: deadlines start again from its end", {3, 45, 3, 3}, {7, 0, 7, 7}},
             Case{"always too slow: never waits", {12, 12, 12}, {0, 0, 0}},
         }) {
        uint64_t now = 0;
        std::vector<uint64_t> waits;
        FramePacer pacer(
            10, [&now] { return now; },
            [&](uint64_t ticks) {
                waits.back() = ticks;
                now += ticks;
            });
        for (uint64_t work : item.work) {
            now += work;
            // The zero stays when the pacer does not call the sleep callback, which overwrites the
            // last entry.
            waits.push_back(0);
            pacer.WaitForNextFrame();
        }
        EXPECT_EQ(waits, item.expectedWaits) << item.what;
    }
}

TEST(FrameTimeReportTest, PrintsEachSecondsRateAndFrameTimesThenTheWholeRun) {
    std::ostringstream out;
    FrameTimeReport report(out, 1000);
    uint64_t shown = 500;
    // The first frame only gives a starting point, so its work of 4 is in no average: (9 * 10 +
    // 30) / 10 is 12.
    report.Frame(shown, 4);
    // Nine frames 100 ticks apart, one 200 after: ten frames in the first second after the first.
    for (int frame = 0; frame < 10; ++frame) {
        // The last frame is shown at 1600, 1100 ticks after the first: 10 frames in 1.1 seconds is
        // 9.1 fps.
        shown += frame == 9 ? 200 : 100;
        report.Frame(shown, frame == 9 ? 30 : 10);
    }
    report.Finish();
    EXPECT_EQ(out.str(),
              "fps 9.1: frame 110.00 ms average, 200.00 ms worst; work 12.00 ms average, 30.00 ms worst\n"
              "fps over the whole run 9.1: frame 110.00 ms average, 200.00 ms worst; work 12.00 ms "
              "average, 30.00 ms worst\n");
}

TEST(FrameTimeReportTest, ARunOfOneFramePrintsNothing) {
    std::ostringstream out;
    FrameTimeReport report(out, 1000);
    report.Frame(10, 5);
    report.Finish();
    EXPECT_EQ(out.str(), "");
}

} // namespace
