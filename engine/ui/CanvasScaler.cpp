/*
 * Computes how many screen pixels one canvas unit covers, either by blending the width and height
 * ratios or by taking the smaller of the two.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::DescribeFields(FieldVisitor& fields) {
    fields.Field("referenceResolution", referenceResolution);
    fields.Field("screenMatchMode", screenMatchMode, SCREEN_MATCH_MODE_NAMES);
    fields.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return ExpandScaleFactorFor(referenceResolution, screenWidth, screenHeight);
    }
    return ScaleFactorFor(referenceResolution, matchWidthOrHeight, screenWidth, screenHeight);
}

float CanvasScaler::ScaleFactorFor(Vector2 reference, float match, int screenWidth, int screenHeight) {
    // Sizes of zero or below give no usable ratio or logarithm, so the canvas stays at scale 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    const float weight = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(screenWidth) / reference.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / reference.y);
    // With a 1080 by 1920 reference, a 2160 by 1920 screen and weight 0.5, the logarithms are 1
    // and 0, the blend is 0.5 and the scale about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * weight);
}

float CanvasScaler::ExpandScaleFactorFor(Vector2 reference, int screenWidth, int screenHeight) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    // A 1080 by 1920 reference on a 1920 by 1080 screen has ratios of about 1.78 and 0.5625; the
    // smaller one lets both sides fit.
    return std::min(static_cast<float>(screenWidth) / reference.x,
                    static_cast<float>(screenHeight) / reference.y);
}

} // namespace Engine
