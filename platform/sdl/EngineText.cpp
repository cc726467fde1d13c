#include "platform/sdl/EngineText.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SDL_Color ToSdlColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

DrawRuns ToDrawRuns(const std::vector<TextRun>& runs, const Color& labelColor, const Color& tint) {
    DrawRuns drawn;
    drawn.reserve(runs.size());
    for (const TextRun& run : runs) {
        const Color base = run.color.value_or(labelColor);
        const Color color{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a};
        drawn.push_back({run.text, ToSdlColor(color), run.bold});
    }
    return drawn;
}

HorizontalAlignment ToHorizontalAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left:
        return HorizontalAlignment::Left;
    case TextAlignment::Right:
        return HorizontalAlignment::Right;
    case TextAlignment::Center:
        break;
    }
    return HorizontalAlignment::Center;
}

} // namespace Engine::Sdl
