/*
 * Runs the desktop loop on a scene with just a camera until the frame dump makes it quit, then
 * checks the frame times it printed. Standard output is captured around the run, and clock
 * readings taken before and after it enclose the reported time of the first frame.
 */
#include "platform/sdl/DesktopWindow.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ProcessClock.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using namespace Engine::Sdl;

// A line break at the end adds no empty line, so the last element is the last line printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The window that quits after its frame dump reports its frame times on the way out: when the
// first frame was shown, between opening and closing, and the whole run's line at the end.
TEST(DesktopWindowTest, ReportsTheFrameTimesWhenTheGameQuits) {
    // Declared first and so destroyed last: the services and the frame dump use this folder.
    TestSupport::TempDirectory folder;
    Scene scene(std::make_unique<HeadlessApplication>());
    scene.CreateObject("Camera").AddComponent<Camera>();
    RenderingServices services(folder.Path(), "/usr/share/fonts/truetype/dejavu");
    DesktopOptions options;
    options.width = 60;
    options.height = 100;
    options.frameDumpFile = folder.Path() / "frame.png";
    options.frameDumpAfterFrames = 5;
    // The dump after five frames is what ends the run, as nothing else in the test asks it to
    // quit.
    options.quitAfterFrameDump = true;
    options.fpsReport = true;

    const double opened = ProcessClock::MillisecondsSinceStart();
    testing::internal::CaptureStdout();
    const int exitCode = RunDesktop(scene, services, options);
    // Ends the capture before the assertions, whose failure messages would otherwise be captured
    // too.
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    const double closed = ProcessClock::MillisecondsSinceStart();
    ASSERT_EQ(exitCode, 0);

    // The first and last lines are checked by position, so they must be two different ones; lines
    // between them are ignored.
    ASSERT_GE(lines.size(), 2u);
    std::smatch first;
    ASSERT_TRUE(
        std::regex_match(lines.front(), first, std::regex("first frame shown (\\d+) ms after the start")))
        << lines.front();
    const double shown = std::stod(first[1].str());
    // Rounded to whole milliseconds.
    EXPECT_GE(shown, opened - 1.0);
    EXPECT_LE(shown, closed + 1.0);
    EXPECT_TRUE(
        std::regex_match(lines.back(), std::regex("fps over the whole run [0-9.]+: frame .* worst; work .* "
                                                  "worst")))
        << lines.back();
}

} // namespace
