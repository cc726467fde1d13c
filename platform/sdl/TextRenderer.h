#pragma once

#include "platform/sdl/DrawRun.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlyphLine.h"
#include "platform/sdl/SdlPointers.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Engine::Sdl {

// A block of laid-out text ready to copy onto the screen.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Drawn glyph by glyph (see TextRenderer::RenderLine) rather than from the texture.
    bool glyphs = false;
};

// Draws styled text for one SDL renderer. Each distinct text and style is rendered to a texture once
// and reused while it keeps being drawn, so a label that does not change costs one copy per frame;
// textures not drawn for a while are dropped at the end of a frame.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts);

    // Laid-out size in pixels without rendering anything.
    SDL_Point Measure(const DrawRuns& runs, const TextLayoutOptions& options) const;

    // Empty (null texture) for text with nothing to draw.
    TextTexture Render(const DrawRuns& runs, const TextLayoutOptions& options);
    // As Render, but a plain line (see GlyphLine) comes glyph by glyph from textures kept per glyph, so
    // a clock or counter that changes every frame renders nothing new. Such a result is for one Copy,
    // before the next RenderLine.
    TextTexture RenderLine(const DrawRuns& runs, const TextLayoutOptions& options);

    // Where the text ends (the top of the last line, just after its last character), relative to the
    // top-left corner of the rendered block: where a caret goes.
    SDL_Point EndOfText(const DrawRuns& runs, const TextLayoutOptions& options) const;

    // Copies a rendered block with its top-left corner at (x, y), its alpha multiplied by alpha, turned
    // clockwise by degrees about pivot (relative to that corner; see TurnedCopies for the angles).
    void Copy(const TextTexture& block, float x, float y, Uint8 alpha, double degrees = 0.0,
              SDL_FPoint pivot = {0.0f, 0.0f});

    void EndFrame();
    size_t CachedTextureCount() const { return cache.size(); }
    FontLibrary& Fonts() const { return fonts; }
    const TurnedCopies& Turned() const { return turned; }

private:
    struct Cached {
        TexturePointer texture;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };

    TexturePointer Draw(const DrawRuns& runs, const TextLayoutOptions& options, int& width,
                        int& height) const;

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    TurnedCopies turned;
    GlyphLine line;
    std::unordered_map<std::string, Cached> cache;
    std::string key;
    uint64_t frame = 0;
};

} // namespace Engine::Sdl
