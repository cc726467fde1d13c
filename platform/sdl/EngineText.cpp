/*
 * Turns the engine's colours, text runs and alignments into the forms the SDL text code takes.
 * Runs are rebuilt in place by ToDrawRuns, after which TakeSharedAlpha can move a common alpha out
 * of them.
 */
#include "platform/sdl/EngineText.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {

Uint8 ToByte(float channel) {
    // Clamped first, so values out of range cannot wrap around in the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SDL_Color ToSdlColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

DrawRuns ToDrawRuns(const std::vector<TextRun>& runs, const Color& labelColor, const Color& tint) {
    DrawRuns drawn;
    ToDrawRuns(runs, labelColor, tint, drawn);
    return drawn;
}

void ToDrawRuns(const std::vector<TextRun>& runs, const Color& labelColor, const Color& tint,
                DrawRuns& into) {
    // Runs already there keep their strings' storage; since each field is assigned below, nothing
    // of the old text stays.
    into.resize(runs.size());
    for (size_t index = 0; index < runs.size(); ++index) {
        const TextRun& run = runs[index];
        const Color base = run.color.value_or(labelColor);
        const Color color{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a};
        into[index].text.assign(run.text);
        into[index].color = ToSdlColor(color);
        into[index].bold = run.bold;
    }
}

Uint8 TakeSharedAlpha(DrawRuns& runs) {
    // The empty test comes first because front() needs a run.
    const bool shared = !runs.empty() && std::all_of(runs.begin(), runs.end(), [&](const DrawRun& run) {
        return run.color.a == runs.front().color.a;
    });
    if (!shared) {
        return 255;
    }
    const Uint8 alpha = runs.front().color.a;
    // Alphas of 128 and 128 return 128 and leave both runs opaque; 128 and 255 stay as they are
    // and return 255.
    for (DrawRun& run : runs) {
        run.color.a = 255;
    }
    return alpha;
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
