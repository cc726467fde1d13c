/*
 * Checks two ways of fitting a 1080 x 1920 reference to a screen: a weighted blend of the width
 * and height ratios, and the smaller of the two.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(CanvasScalerTest, BlendsWidthAndHeightFitGeometrically) {
    struct Case {
        int width, height;
        float match;
        float factor;
    };
    // For 2160 x 960 the ratios are 2 and 0.5. At match 0.5 their geometric mean is 1, where a
    // plain average would give 1.25.
    for (const Case& c :
         {Case{1080, 1920, 0.0f, 1.0f}, Case{540, 960, 1.0f, 0.5f}, Case{1080, 2400, 0.0f, 1.0f},
          Case{1080, 2400, 1.0f, 1.25f}, Case{2160, 960, 0.5f, 1.0f}, Case{1536, 2048, 1.0f, 2048.0f / 1920},
          Case{1080, 1920, 7.0f, 1.0f}}) {
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor({1080.0f, 1920.0f}, c.match, c.width, c.height), c.factor,
                    1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(CanvasScalerTest, ExpandKeepsTheWholeReferenceAreaOnScreen) {
    struct Case {
        int width, height;
        float factor;
    };
    // 1440 x 1080 has ratios 1.333 and 0.5625, and the smaller wins. A width of zero gives 1, not
    // 0.
    for (const Case& c : {Case{1080, 1920, 1.0f}, Case{1080, 2400, 1.0f}, Case{1080, 1440, 0.75f},
                          Case{1440, 1080, 0.5625f}, Case{0, 1080, 1.0f}}) {
        EXPECT_NEAR(CanvasScaler::ExpandScaleFactorFor({1080.0f, 1920.0f}, c.width, c.height), c.factor,
                    1e-5f)
            << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace Engine
