#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <array>
#include <string_view>

namespace Engine {

// Scales a canvas laid out for a reference resolution to the real screen. The
// match weight blends between fitting the width (0) and the height (1); the blend
// is geometric, so a screen twice as wide and half as high as the reference at
// weight 0.5 keeps scale 1. Expand instead keeps the whole reference area on screen: a portrait
// layout on a landscape screen shrinks to the screen's height rather than growing with its width.
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    static constexpr std::array<std::string_view, 2> SCREEN_MATCH_MODE_NAMES = {"MatchWidthOrHeight",
                                                                                "Expand"};

    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] float ScaleFactor(int screenWidth, int screenHeight) const;
    [[nodiscard]] static float ScaleFactorFor(Vector2 reference, float match, int screenWidth,
                                              int screenHeight);
    [[nodiscard]] static float ExpandScaleFactorFor(Vector2 reference, int screenWidth, int screenHeight);
};

} // namespace Engine
