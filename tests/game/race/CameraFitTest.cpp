/*
 * Checks how the race camera adapts to the shape of the screen. The first suite gives
 * CameraFit::For only an aspect ratio and a starting size, and the second builds a whole race
 * scene and looks at the camera and displays in it. Both expect 1080x1920 to give size 5.95 and a
 * raise of 0.25, so the scene must really apply what the calculation returns.
 */
#include "game/race/CameraFit.h"

#include "engine/camera/Camera.h"
#include "engine/rendering/WorldText.h"

#include "tests/game/RaceTestScene.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Zintra::CameraFit;

struct FitCase {
    int width;
    int height;
    float size;
    float cameraRaise;
    float customizationRaise;
};

// gtest finds this by the argument's type and uses it to name the parameter in its output; without
// it the raw bytes would be printed.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class CameraFitCases : public testing::TestWithParam<FitCase> {};

TEST_P(CameraFitCases, FitsPortraitScreensFromSizeFive) {
    const FitCase& c = GetParam();
    // The ratio is height over width, so taller screens give larger numbers: 1920 / 1080 = 1.778.
    // 3:2 gives 1.5 × 7.5 × 5 = 56.25 → 56 → 5.6, only 0.6 above 5, so the size stays and both
    // raises are 0.
    const CameraFit fit = CameraFit::For(static_cast<float>(c.height) / static_cast<float>(c.width), 5.0f);
    EXPECT_FLOAT_EQ(fit.orthographicSize, c.size);
    EXPECT_FLOAT_EQ(fit.cameraRaise, c.cameraRaise);
    EXPECT_FLOAT_EQ(fit.customizationRaise, c.customizationRaise);
}

// 16:9: 1.778 × 7.5 × 5 = 66.67 → 67 → 6.7, more than 1 above 5 → 5.95. 4:3 and 3:2 are left alone.
// 19.5:9 (aspect 2.17): 81.25 → 81 → 8.1 − 0.75 = 7.35, raised by 1.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFitCases,
                         testing::Values(FitCase{1080, 1920, 5.95f, 0.25f, 0.5f},
                                         FitCase{1536, 2048, 5.0f, 0, 0}, FitCase{1000, 1500, 5.0f, 0, 0},
                                         FitCase{1080, 2340, 7.35f, 1.0f, 1.5f}));

struct SceneFitCase {
    int width;
    int height;
    float size;
    float cameraY;
};

void PrintTo(const SceneFitCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class ControllerCameraFit : public testing::TestWithParam<SceneFitCase> {};

TEST_P(ControllerCameraFit, FitsTheCameraAndPutsThePiDisplayAtTheRightEdge) {
    const SceneFitCase& c = GetParam();
    TestSupport::RaceTestScene world(c.width, c.height);
    Engine::Camera& camera = *Engine::Camera::Main(world.scene);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.size);
    EXPECT_FLOAT_EQ(camera.Owner().Position().y, c.cameraY);

    // The orthographic size is half the visible height. At 1080x1920 that gives 2 × 5.95 × 0.5625
    // = 6.694 units of width, so the right edge is at x = 3.347.
    const float visibleWidth = 2.0f * c.size * static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_NEAR(world.controller->ScreenSizeWorldUnits().x, visibleWidth, 1e-4f);
    EXPECT_NEAR(world.controller->PiDisplay->Owner().Position().x, visibleWidth / 2.0f, 1e-4f);
    // The same 3.1 is expected on both screens, so this width does not follow the visible width.
    EXPECT_NEAR(world.controller->PiDisplayWidth(), 3.1f, 1e-4f);
    // The timer holder (scale 1) sits half its width in from the left edge.
    EXPECT_NEAR(world.controller->TimerDisplay->Position().x, 0.5f - visibleWidth / 2.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ControllerCameraFit,
                         testing::Values(SceneFitCase{1080, 1920, 5.95f, 0.25f},
                                         SceneFitCase{1536, 2048, 5.0f, 0}));

} // namespace
