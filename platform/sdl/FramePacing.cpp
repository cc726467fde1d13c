#include "platform/sdl/FramePacing.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The loop's caller chain is suspended while the page runs, and resumed from its next frame. The page
// can read how many frames were shown, when the first was (milliseconds since the page's start) and
// how long the latest ones took to make.
// clang-format off
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    const now = performance.now();
    Module.zintraFrames = (Module.zintraFrames || 0) + 1;
    if (Module.zintraFrames === 1) Module.zintraFirstFrameMs = now;
    Module.zintraFrameWork = Module.zintraFrameWork || [];
    if (Module.zintraFrameStart !== undefined) {
        Module.zintraFrameWork.push(now - Module.zintraFrameStart);
        if (Module.zintraFrameWork.length > 1000) Module.zintraFrameWork.shift();
    }
    await new Promise(resolve => requestAnimationFrame(resolve));
    Module.zintraFrameStart = performance.now();
});
// clang-format on
#endif

namespace Engine::Sdl {

void WaitForNextFrame(bool presentWaitsForDisplay, FramePacer& pacer) {
#ifdef __EMSCRIPTEN__
    (void)presentWaitsForDisplay;
    (void)pacer;
    WaitForAnimationFrame();
#else
    if (!presentWaitsForDisplay) {
        pacer.WaitForNextFrame();
    }
#endif
}

} // namespace Engine::Sdl
