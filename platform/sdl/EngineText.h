#pragma once

#include "engine/math/Color.h"
#include "engine/rendering/TextAlignment.h"
#include "engine/rendering/TextRun.h"
#include "platform/sdl/DrawRun.h"

#include <vector>

namespace Engine::Sdl {

SDL_Color ToSdlColor(const Color& color);

// Runs without a colour of their own take the label's colour; every run's colour is multiplied by the
// tint's red, green and blue. The tint's alpha (fades) is left to the caller to apply to the whole
// block, so a fading label is not rendered again at every step of the fade.
DrawRuns ToDrawRuns(const std::vector<TextRun>& runs, const Color& labelColor, const Color& tint);
// The same into runs already there, reusing their storage: drawing a frame allocates nothing.
void ToDrawRuns(const std::vector<TextRun>& runs, const Color& labelColor, const Color& tint, DrawRuns& into);
// Takes the alpha every run shares out of their colours and returns it (255 when they differ or
// there are none), for the caller to apply to the whole block: a label fading through its colour's
// alpha is then rendered once, not at every step of the fade.
Uint8 TakeSharedAlpha(DrawRuns& runs);

HorizontalAlignment ToHorizontalAlignment(TextAlignment alignment);

} // namespace Engine::Sdl
