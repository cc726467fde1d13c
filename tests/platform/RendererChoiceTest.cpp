/*
 * Checks the choice between software and accelerated drawing from three inputs: the video driver's
 * name, whether the player named a renderer, and what lies in a device folder. Each case builds
 * its own temporary folder, so the graphics devices of the machine running the tests play no part.
 */
#include "platform/sdl/RendererChoice.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::Sdl::RendererChoice;
using Renderer = RendererChoice::Renderer;

// One row of the table below; `what` is printed when the row fails.
struct Case {
    const char* what;
    std::string videoDriver;
    bool driverNamedByPlayer;
    // Files made in the device folder, relative to it.
    std::vector<std::string> devices;
    Renderer expected;
};

TEST(RendererChoiceTest, DrawsInSoftwareOnlyOnX11WithoutAnyGraphicsDevice) {
    const std::vector<Case> cases = {
        {"x11, nothing in the device folder", "x11", false, {}, Renderer::Software},
        {"x11, devices but none for graphics", "x11", false, {"null", "dri-not/card0"}, Renderer::Software},
        {"x11, an empty dri folder", "x11", false, {"dri/by-path/readme"}, Renderer::Software},
        {"x11, a render node", "x11", false, {"dri/renderD128"}, Renderer::Accelerated},
        {"x11, a display card", "x11", false, {"dri/card0"}, Renderer::Accelerated},
        {"x11, a driver with devices of its own",
         "x11",
         false,
         {"nvidia0", "nvidiactl"},
         Renderer::Accelerated},
        {"x11, a renderer named by the player", "x11", true, {}, Renderer::Accelerated},
        {"wayland has no window surface without OpenGL", "wayland", false, {}, Renderer::Accelerated},
        {"no video driver known", "", false, {}, Renderer::Accelerated},
    };
    for (const Case& c : cases) {
        TestSupport::TempDirectory folder;
        for (const std::string& device : c.devices) {
            // A path such as "dri/card0" needs its folder first; for "null" the parent is the
            // temporary folder itself, which already exists. The files are ordinary and empty, so
            // names and places alone decide the result.
            std::filesystem::create_directories((folder.Path() / device).parent_path());
            std::ofstream(folder.Path() / device) << "";
        }
        EXPECT_EQ(RendererChoice::For(c.videoDriver, c.driverNamedByPlayer, folder.Path()), c.expected)
            << c.what;
    }
}

// Passes a path that was not created, which must give the same answer as an empty folder instead
// of an error.
TEST(RendererChoiceTest, AMissingDeviceFolderMeansNoGraphicsDevice) {
    TestSupport::TempDirectory folder;
    EXPECT_EQ(RendererChoice::For("x11", false, folder.Path() / "missing"), Renderer::Software);
}

} // namespace
