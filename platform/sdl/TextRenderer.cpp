/*
 * Turns styled runs into textures and copies them to the screen. Render looks a text up by a key
 * of its style and content, and lays it out and draws it only when the key is new. RenderLine
 * first offers the text to the glyph line and falls back to Render. Copy then draws the result,
 * going through the turned copies when there is an angle. EndFrame counts frames and frees what
 * has gone unused, so a texture pointer handed out belongs to the cache and must not be kept
 * across it.
 */
#include "platform/sdl/TextRenderer.h"

#include "platform/sdl/TextLayout.h"

#include <cmath>

namespace Engine::Sdl {

namespace {

// Frames a text may go undrawn before its texture is freed: long enough for a label that blinks
// or is briefly hidden, short enough that a running clock does not pile up textures.
constexpr uint64_t FRAMES_KEPT_UNUSED = 30;

// Written into the caller's string, whose storage is kept from frame to frame.
void CacheKey(const DrawRuns& runs, const TextLayoutOptions& options, std::string& key) {
    key.clear();
    key += std::to_string(options.pixelSize);
    key += '|';
    key += std::to_string(options.wrapWidth);
    key += '|';
    key += std::to_string(static_cast<int>(options.alignment));
    for (const DrawRun& run : runs) {
        key += '|';
        key += static_cast<char>(run.color.r);
        key += static_cast<char>(run.color.g);
        key += static_cast<char>(run.color.b);
        key += static_cast<char>(run.color.a);
        key += run.bold ? 'B' : 'R';
        // The length keeps a text from being mistaken for key structure: a bold "Go|" ends as
        // B3:Go|, where the bar plainly belongs to the text and does not start another run.
        key += std::to_string(run.text.size());
        key += ':';
        key += run.text;
    }
}

} // namespace

// The class declares turned before line, so it is already built when line receives it.
TextRenderer::TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer(renderer), fonts(fonts), turned(renderer), line(renderer, fonts, turned) {}

SDL_Point TextRenderer::Measure(const DrawRuns& runs, const TextLayoutOptions& options) const {
    TextLayout layout(fonts, runs, options);
    // Text of newlines alone has lines but no width, and so measures zero both ways.
    if (layout.IsEmpty()) {
        return {0, 0};
    }
    return {layout.Width(), layout.Height()};
}

SDL_Point TextRenderer::EndOfText(const DrawRuns& runs, const TextLayoutOptions& options) const {
    TextLayout layout(fonts, runs, options);
    // The layout has at least one line, so back() is valid even for no runs.
    const TextLayout::Line& last = layout.Lines().back();
    // After a final newline the last line has no pieces, and the alignment alone places the caret:
    // in a block 40 wide it stands at 0, 20 or 40.
    int x = 0;
    if (!last.pieces.empty()) {
        x = last.pieces.back().x + last.pieces.back().width;
    } else if (options.alignment == HorizontalAlignment::Center) {
        x = layout.Width() / 2;
    } else if (options.alignment == HorizontalAlignment::Right) {
        x = layout.Width();
    }
    // The top of the last line: three lines of 24 give 72 - 24 = 48.
    return {x, layout.Height() - layout.LineHeight()};
}

TextTexture TextRenderer::Render(const DrawRuns& runs, const TextLayoutOptions& options) {
    CacheKey(runs, options, key);
    auto found = cache.find(key);
    if (found == cache.end()) {
        Cached made;
        made.texture = Draw(runs, options, made.width, made.height);
        // Stored even when the texture is null, so empty text is not laid out again while it keeps
        // being asked for.
        found = cache.emplace(key, std::move(made)).first;
    }
    found->second.lastUsedFrame = frame;
    return {found->second.texture.get(), found->second.width, found->second.height};
}

TextTexture TextRenderer::RenderLine(const DrawRuns& runs, const TextLayoutOptions& options) {
    TextTexture block;
    // The texture stays null here, and the glyphs flag is what tells Copy to draw from the line
    // just prepared.
    if (line.Prepare(runs, options, block.width, block.height)) {
        block.glyphs = true;
        return block;
    }
    return Render(runs, options);
}

TexturePointer TextRenderer::Draw(const DrawRuns& runs, const TextLayoutOptions& options, int& width,
                                  int& height) const {
    TextLayout layout(fonts, runs, options);
    width = layout.Width();
    height = layout.Height();
    if (layout.IsEmpty()) {
        return nullptr;
    }
    SurfacePointer block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) {
        return nullptr;
    }
    // Starts fully transparent, so the space around and between pieces shows nothing.
    SDL_FillRect(block.get(), nullptr, 0);
    int y = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
        for (const TextLayout::Piece& piece : line.pieces) {
            const DrawRun& run = runs[piece.run];
            SurfacePointer glyphs(TTF_RenderUTF8_Blended(fonts.Get(options.pixelSize, run.bold),
                                                         piece.text.c_str(), run.color));
            // A piece that cannot be rendered is left out. The others keep their places, which
            // come from the layout.
            if (!glyphs) {
                continue;
            }
            // Pieces do not overlap, so copying keeps the glyphs' own alpha instead of blending it
            // into the transparent block (which would darken the edges).
            SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
            SDL_Rect target{piece.x, y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &target);
        }
        y += layout.LineHeight();
    }
    TexturePointer texture(SDL_CreateTextureFromSurface(renderer, block.get()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

void TextRenderer::Copy(const TextTexture& block, float x, float y, Uint8 alpha, double degrees,
                        SDL_FPoint pivot) {
    // With an alpha of zero a glyph result passes on to the next check, which returns.
    if (block.glyphs && alpha != 0) {
        line.Draw(x, y, alpha, degrees, pivot);
        return;
    }
    if (block.texture == nullptr || alpha == 0) {
        return;
    }
    // Set for each copy, because one texture serves every label with the same text and style.
    SDL_SetTextureAlphaMod(block.texture, alpha);
    // Whole pixels keep glyphs crisp and the same on every renderer.
    const SDL_FRect target{std::round(x), std::round(y), static_cast<float>(block.width),
                           static_cast<float>(block.height)};
    if (degrees == 0.0) {
        SDL_RenderCopyF(renderer, block.texture, nullptr, &target);
        return;
    }
    // Turned about the pivot is turned about the centre and moved to where the turn takes the centre.
    const SDL_FPoint centre{target.x + target.w / 2.0f, target.y + target.h / 2.0f};
    // A 100 x 20 block at (0, 0), turned by 90 degrees about its corner, has its centre go from
    // (50, 10) to (-10, 50), so the target shifts by (-60, 40).
    const SDL_FPoint moved = TurnedCopies::Turn(centre, {x + pivot.x, y + pivot.y}, degrees);
    const SDL_FRect shifted{target.x + std::round(moved.x - centre.x),
                            target.y + std::round(moved.y - centre.y), target.w, target.h};
    turned.Draw(block.texture, block.texture, nullptr, shifted, degrees, SDL_FLIP_NONE,
                {255, 255, 255, alpha});
}

void TextRenderer::EndFrame() {
    ++frame;
    std::erase_if(cache, [this](const auto& item) {
        // An entry last used in frame 10 is still kept when the count reaches 40 and freed at 41.
        if (frame - item.second.lastUsedFrame <= FRAMES_KEPT_UNUSED) {
            return false;
        }
        // Turned copies are filed under the texture's address, which a later texture may be given
        // again, so they are dropped before the texture is freed.
        turned.Forget(item.second.texture.get());
        return true;
    });
    turned.EndFrame();
}

} // namespace Engine::Sdl
