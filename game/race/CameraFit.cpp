/*
 * Computes the camera size and the two raises from the screen's aspect alone, in steps: unchanged
 * up to 1.5, small raises up to 2, larger ones above.
 */
#include "game/race/CameraFit.h"

#include <cmath>

namespace Zintra {

CameraFit CameraFit::For(float aspect, float orthographicSize) {
    CameraFit fit{orthographicSize, 0.0f, 0.0f};
    if (aspect <= 1.5f) {
        return fit;
    }
    const float scaled = aspect * (2.0f * orthographicSize / 1.3333f) * 10.0f * 0.5f;
    // std::nearbyint rounds ties to even in the default rounding mode.
    float size = static_cast<float>(std::nearbyint(scaled)) / 10.0f;
    // With size 5 and aspect 1.78 the scaled size is 6.7; that is 1.7 larger, so it drops to 5.95.
    if (size - orthographicSize > 1.0f) {
        size -= 0.75f;
    }
    fit.orthographicSize = size;
    if (aspect > 2.0f) {
        fit.cameraRaise = 1.0f;
        fit.customizationRaise = 1.5f;
    } else {
        fit.cameraRaise = 0.25f;
        fit.customizationRaise = 0.5f;
    }
    return fit;
}

} // namespace Zintra
