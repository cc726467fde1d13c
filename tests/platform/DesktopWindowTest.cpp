#include "platform/sdl/DesktopWindow.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace {

using namespace Engine;
using namespace Engine::Sdl;

std::int64_t NowEpochMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The window that quits after its frame dump writes its frame times on the way out: one work time a
// frame shown, and the moment of the first frame between opening and closing.
TEST(DesktopWindowTest, WritesTheFrameTimesWhenItCloses) {
    TestSupport::TempDirectory folder;
    Scene scene(std::make_unique<HeadlessApplication>());
    scene.CreateObject("Camera").AddComponent<Camera>();
    RenderingServices services(folder.Path(), "/usr/share/fonts/truetype/dejavu");
    DesktopOptions options;
    options.width = 60;
    options.height = 100;
    options.frameDumpFile = folder.Path() / "frame.png";
    options.frameDumpAfterFrames = 5;
    options.quitAfterFrameDump = true;
    options.frameTimesFile = folder.Path() / "times.json";

    const std::int64_t opened = NowEpochMs();
    ASSERT_EQ(RunDesktop(scene, services, options), 0);
    const std::int64_t closed = NowEpochMs();

    std::ifstream in(*options.frameTimesFile);
    ASSERT_TRUE(in) << "no frame times written";
    const nlohmann::json times = nlohmann::json::parse(in);
    ASSERT_EQ(times.at("frameWorkMs").size(), 5u);
    for (const auto& work : times.at("frameWorkMs")) {
        EXPECT_GE(work.get<double>(), 0.0);
    }
    EXPECT_GE(times.at("firstFrameEpochMs").get<std::int64_t>(), opened);
    EXPECT_LE(times.at("firstFrameEpochMs").get<std::int64_t>(), closed);
}

} // namespace
