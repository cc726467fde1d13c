/*
 * Stands between the renderer and SDL by defining drawing functions under SDL's own names. Each
 * one finds the real function on its first call and then, by the shared recording mode, forwards
 * the call, stores its arguments as a Call, or does both. Replay walks the stored list and issues
 * the same functions again with the mode switched off. The list and the mode are plain globals
 * without a lock, so recording, drawing and replaying must stay on one thread.
 */
#include "bench/game/SdlCallRecorder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Bench {

namespace {

// One value for each intercepted function. Another function needs a value here, a definition below
// that notes it, and a case in Replay, whose switch has no default and would pass over an
// unhandled kind.
enum class Kind {
    Copy,
    CopyEx,
    FillRect,
    Clear,
    ClipRect,
    DrawColor,
    DrawBlendMode,
    TextureColorMod,
    TextureAlphaMod,
    TextureBlendMode
};

// One flat record serves every kind; fields a kind does not use keep their defaults. Rectangles
// and points are copied, since the caller's may be gone by the time of the replay, while the
// renderer and texture are bare pointers that must still be alive then.
struct Call {
    Kind kind = Kind::Clear;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The has flags remember a null argument, which SDL treats differently from an empty
    // rectangle: a null source means the whole texture, a null target the whole rendering target.
    bool hasSource = false;
    SDL_Rect source{};
    bool hasTarget = false;
    SDL_FRect target{};
    double angle = 0.0;
    bool hasCentre = false;
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

SdlCallRecorder::Mode recording = SdlCallRecorder::Mode::Off;
std::vector<Call> calls;

// RTLD_NEXT searches the libraries after this program, and so finds SDL's function. An ordinary
// lookup could return the definition in this file, which would then call itself forever. Nothing
// could be drawn without the function, so a missing one ends the program.
template <typename Function> Function Real(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "SdlCallRecorder: SDL has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// Declares a static, so the lookup happens once per function. REAL(SDL_RenderClear) gives a
// pointer named real, of that function's own type, found under the string "SDL_RenderClear".
#define REAL(name) static const auto real = Real<decltype(&name)>(#name)

// The reference holds only until the next Note, because a growing vector moves its elements;
// callers fill the record in at once.
Call& Note(Kind kind) {
    return calls.emplace_back(Call{.kind = kind});
}

} // namespace

void SdlCallRecorder::Record(Mode mode) {
    recording = mode;
}

void SdlCallRecorder::Clear() {
    // Clearing a vector keeps its capacity, so once a long frame has been recorded, others of up
    // to that length add no allocations to the measured time.
    calls.clear();
}

size_t SdlCallRecorder::Calls() {
    return calls.size();
}

// Leaves the list as it is, so the same frame can be replayed again.
void SdlCallRecorder::Replay() {
    const Mode was = recording;
    // The calls below reach the definitions in this file, not SDL directly. Were recording still
    // on, each would append to the list being walked and invalidate the loop's iterators.
    recording = Mode::Off;
    for (const Call& call : calls) {
        switch (call.kind) {
        case Kind::Copy:
            SDL_RenderCopyF(call.renderer, call.texture, call.hasSource ? &call.source : nullptr,
                            call.hasTarget ? &call.target : nullptr);
            break;
        case Kind::CopyEx:
            SDL_RenderCopyExF(call.renderer, call.texture, call.hasSource ? &call.source : nullptr,
                              call.hasTarget ? &call.target : nullptr, call.angle,
                              call.hasCentre ? &call.centre : nullptr, call.flip);
            break;
        case Kind::FillRect:
            SDL_RenderFillRectF(call.renderer, call.hasTarget ? &call.target : nullptr);
            break;
        case Kind::Clear:
            SDL_RenderClear(call.renderer);
            break;
        case Kind::ClipRect:
            // The clip rectangle travels in source, the integer rectangle of the record. Null is
            // passed on as null, which switches clipping off.
            SDL_RenderSetClipRect(call.renderer, call.hasSource ? &call.source : nullptr);
            break;
        case Kind::DrawColor:
            SDL_SetRenderDrawColor(call.renderer, call.r, call.g, call.b, call.a);
            break;
        case Kind::DrawBlendMode:
            SDL_SetRenderDrawBlendMode(call.renderer, call.blend);
            break;
        case Kind::TextureColorMod:
            SDL_SetTextureColorMod(call.texture, call.r, call.g, call.b);
            break;
        case Kind::TextureAlphaMod:
            SDL_SetTextureAlphaMod(call.texture, call.a);
            break;
        case Kind::TextureBlendMode:
            SDL_SetTextureBlendMode(call.texture, call.blend);
            break;
        }
    }
    // Puts back the caller's mode, so a replay in the middle of a recording does not end it.
    recording = was;
}

} // namespace Bench

using Bench::Call;
using Bench::Kind;
using Bench::Note;
using Bench::Real;
using Bench::recording;
using Mode = Bench::SdlCallRecorder::Mode;

extern "C" {

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                    const SDL_FRect* target) {
    REAL(SDL_RenderCopyF);
    if (recording == Mode::Off) {
        return real(renderer, texture, source, target);
    }
    Call& call = Note(Kind::Copy);
    call.renderer = renderer;
    call.texture = texture;
    call.hasSource = source != nullptr;
    call.source = source != nullptr ? *source : SDL_Rect{};
    call.hasTarget = target != nullptr;
    call.target = target != nullptr ? *target : SDL_FRect{};
    // While only noting, 0 is returned, SDL's code for success, so the renderer carries on as if
    // the picture had been drawn.
    return recording == Mode::NoteAndMake ? real(renderer, texture, source, target) : 0;
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const SDL_FRect* target, double angle, const SDL_FPoint* centre,
                      SDL_RendererFlip flip) {
    REAL(SDL_RenderCopyExF);
    if (recording == Mode::Off) {
        return real(renderer, texture, source, target, angle, centre, flip);
    }
    Call& call = Note(Kind::CopyEx);
    call.renderer = renderer;
    call.texture = texture;
    call.hasSource = source != nullptr;
    call.source = source != nullptr ? *source : SDL_Rect{};
    call.hasTarget = target != nullptr;
    call.target = target != nullptr ? *target : SDL_FRect{};
    call.angle = angle;
    // With a null centre SDL turns the picture about the middle of the target, so null must reach
    // the replay as null and not as the point (0, 0).
    call.hasCentre = centre != nullptr;
    call.centre = centre != nullptr ? *centre : SDL_FPoint{};
    call.flip = flip;
    return recording == Mode::NoteAndMake ? real(renderer, texture, source, target, angle, centre, flip) : 0;
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    REAL(SDL_RenderFillRectF);
    if (recording == Mode::Off) {
        return real(renderer, rect);
    }
    Call& call = Note(Kind::FillRect);
    call.renderer = renderer;
    // A null rectangle fills the whole rendering target, so it is kept apart from an empty one.
    call.hasTarget = rect != nullptr;
    call.target = rect != nullptr ? *rect : SDL_FRect{};
    return recording == Mode::NoteAndMake ? real(renderer, rect) : 0;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    REAL(SDL_RenderClear);
    if (recording == Mode::Off) {
        return real(renderer);
    }
    Note(Kind::Clear).renderer = renderer;
    return recording == Mode::NoteAndMake ? real(renderer) : 0;
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderSetClipRect);
    if (recording == Mode::Off) {
        return real(renderer, rect);
    }
    Call& call = Note(Kind::ClipRect);
    call.renderer = renderer;
    call.hasSource = rect != nullptr;
    call.source = rect != nullptr ? *rect : SDL_Rect{};
    return recording == Mode::NoteAndMake ? real(renderer, rect) : 0;
}

// State changes go into the same list as the draws, because a later fill or clear depends on the
// colour set before it; replaying in order brings each draw the state it had.
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    REAL(SDL_SetRenderDrawColor);
    if (recording == Mode::Off) {
        return real(renderer, r, g, b, a);
    }
    Call& call = Note(Kind::DrawColor);
    call.renderer = renderer;
    call.r = r;
    call.g = g;
    call.b = b;
    call.a = a;
    return recording == Mode::NoteAndMake ? real(renderer, r, g, b, a) : 0;
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blend) {
    REAL(SDL_SetRenderDrawBlendMode);
    if (recording == Mode::Off) {
        return real(renderer, blend);
    }
    Call& call = Note(Kind::DrawBlendMode);
    call.renderer = renderer;
    call.blend = blend;
    return recording == Mode::NoteAndMake ? real(renderer, blend) : 0;
}

// This setting belongs to the texture, so renderer stays null in the record and Replay does not
// read it. With NoteOnly the texture itself keeps its old colour until the list is replayed.
int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    REAL(SDL_SetTextureColorMod);
    if (recording == Mode::Off) {
        return real(texture, r, g, b);
    }
    Call& call = Note(Kind::TextureColorMod);
    call.texture = texture;
    call.r = r;
    call.g = g;
    call.b = b;
    return recording == Mode::NoteAndMake ? real(texture, r, g, b) : 0;
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a) {
    REAL(SDL_SetTextureAlphaMod);
    if (recording == Mode::Off) {
        return real(texture, a);
    }
    // Only the alpha is stored; the colour fields stay zero and are not read for this kind.
    Call& call = Note(Kind::TextureAlphaMod);
    call.texture = texture;
    call.a = a;
    return recording == Mode::NoteAndMake ? real(texture, a) : 0;
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blend) {
    REAL(SDL_SetTextureBlendMode);
    if (recording == Mode::Off) {
        return real(texture, blend);
    }
    // Noted on each call, even when the mode is unchanged, so the replay makes as many calls as
    // the renderer did.
    Call& call = Note(Kind::TextureBlendMode);
    call.texture = texture;
    call.blend = blend;
    return recording == Mode::NoteAndMake ? real(texture, blend) : 0;
}

} // extern "C"
