#pragma once

#include <SDL2/SDL.h>

#include <cstddef>

namespace Bench {

// The draw calls of a frame caught on their way into SDL: this program defines the SDL functions the
// renderer draws with, and each one forwards to SDL's own, or, while recording, only notes its
// arguments (and, if asked, makes it too). A recorded frame replayed on its own is what a bare SDL program
// spends on the same pictures, and recording alone is what the engine spends deciding what to draw.
// Composites the renderer puts together while calls are only noted come out empty; the benchmarks
// draw for real until the race has settled, so their steady frames make none.
class SdlCallRecorder {
public:
    enum class Mode { Off, NoteOnly, NoteAndMake };
    static void Record(Mode mode);
    static void Clear();
    static size_t Calls();
    // Makes every recorded call through SDL itself, in order.
    static void Replay();
};

} // namespace Bench
