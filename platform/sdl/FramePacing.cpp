#include "platform/sdl/FramePacing.h"

#include <SDL2/SDL_timer.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The loop's caller chain is suspended while the page runs, and resumed from its next frame.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), { await new Promise(resolve => requestAnimationFrame(resolve)); });
#endif

namespace Engine::Sdl {

void WaitForNextFrame(bool presentWaitsForDisplay) {
#ifdef __EMSCRIPTEN__
    (void)presentWaitsForDisplay;
    WaitForAnimationFrame();
#else
    constexpr Uint32 FALLBACK_FRAME_MILLISECONDS = 16;
    if (!presentWaitsForDisplay) {
        SDL_Delay(FALLBACK_FRAME_MILLISECONDS);
    }
#endif
}

} // namespace Engine::Sdl
