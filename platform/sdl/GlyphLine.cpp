/*
 * Lays out and draws a line from cached glyph textures, refusing any text that could look
 * different from a line rendered whole. Prepare checks each run against the font's cached metrics,
 * fetches or makes a texture for each character and its colour, and stores the positions; Draw
 * then copies them to the screen, as often as wanted. Draw relies on the last Prepare having
 * returned true. The placed entries borrow their textures from the glyph cache, which drops none
 * while the object lives.
 */
#include "platform/sdl/GlyphLine.h"

#include <algorithm>
#include <cmath>

namespace Engine::Sdl {

namespace {

// The glyph's advance, when its image stays inside it and so never overlaps a neighbour.
std::optional<int> Advance(TTF_Font* font, char character) {
    if (GlyphLine::PLAIN_CHARACTERS.find(character) == std::string_view::npos) {
        return std::nullopt;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    const auto glyph = static_cast<Uint32>(static_cast<unsigned char>(character));
    // A negative minX reaches into the glyph on the left and a maxX beyond the advance into the
    // one on the right; either disqualifies the character.
    if (TTF_GlyphMetrics32(font, glyph, &minX, &maxX, &minY, &maxY, &advance) != 0 || minX < 0 ||
        maxX > advance) {
        return std::nullopt;
    }
    return advance;
}

// One byte each for red, green, blue and alpha from the top down, so equal colours share a cache
// key: {255, 128, 0, 255} becomes 0xFF8000FF.
Uint32 Packed(SDL_Color color) {
    return static_cast<Uint32>(color.r) << 24 | static_cast<Uint32>(color.g) << 16 |
           static_cast<Uint32>(color.b) << 8 | color.a;
}

bool Kerned(TTF_Font* font, char previous, char character) {
    return TTF_GetFontKerningSizeGlyphs32(font, static_cast<unsigned char>(previous),
                                          static_cast<unsigned char>(character)) != 0;
}

} // namespace

// Asks the font anew on each call and keeps nothing, which suits a single question; PlainWidth is
// the cached counterpart for every frame. An empty text has width 0, not nullopt.
std::optional<int> GlyphLine::Width(TTF_Font* font, std::string_view text) {
    int width = 0;
    char previous = 0;
    for (char character : text) {
        const auto advance = Advance(font, character);
        if (!advance || (previous != 0 && Kerned(font, previous, character))) {
            return std::nullopt;
        }
        width += *advance;
        previous = character;
    }
    return width;
}

// The first call for a font fills a table of all advances and all ordered pairs, later calls only
// read it. The entry is found by the font's pointer and never refreshed, so it holds only while
// that font keeps its size and kerning.
std::optional<int> GlyphLine::PlainWidth(TTF_Font* font, std::string_view text) {
    // A line is laid out every frame, and each question to the font looks its glyph up anew.
    auto known = std::find_if(metrics.begin(), metrics.end(),
                              [font](const PlainMetrics& item) { return item.font == font; });
    if (known == metrics.end()) {
        PlainMetrics& made = metrics.emplace_back();
        made.font = font;
        for (size_t index = 0; index < PLAIN_COUNT; ++index) {
            made.advance[index] = Advance(font, PLAIN_CHARACTERS[index]).value_or(-1);
            for (size_t next = 0; next < PLAIN_COUNT; ++next) {
                // Row is the left character, column the right one: with 12 plain characters, '1'
                // followed by ':' is bit 1 * 12 + 10 = 22.
                made.kerned[index * PLAIN_COUNT + next] =
                    Kerned(font, PLAIN_CHARACTERS[index], PLAIN_CHARACTERS[next]);
            }
        }
        // The search ended at the old end and emplace_back may have moved the vector, so the
        // iterator has to be taken again.
        known = metrics.end() - 1;
    }
    int width = 0;
    size_t previous = std::string_view::npos;
    for (char character : text) {
        const size_t index = PLAIN_CHARACTERS.find(character);
        if (index == std::string_view::npos || known->advance[index] < 0 ||
            (previous != std::string_view::npos && known->kerned[previous * PLAIN_COUNT + index])) {
            return std::nullopt;
        }
        width += known->advance[index];
        previous = index;
    }
    return width;
}

// Returns a pointer into the map, which stays valid as more glyphs are added because map nodes do
// not move. Null means this character cannot be drawn alone in this font and colour.
const GlyphLine::Glyph* GlyphLine::GlyphFor(TTF_Font* font, char character, SDL_Color color) {
    const Key key{font, character, Packed(color)};
    if (auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second.texture ? &found->second : nullptr;
    }
    // Entered before rendering, so a failure leaves an entry without a texture: the lookup above
    // then answers null at once instead of rendering the glyph again every frame.
    Glyph& glyph = glyphs[key];
    const char text[2] = {character, 0};
    SurfacePointer image(TTF_RenderUTF8_Blended(font, text, color));
    // A glyph whose rendering is not exactly its advance wide would not line up as the whole line does.
    if (!image || image->w != Advance(font, character).value_or(-1)) {
        return nullptr;
    }
    glyph.texture.reset(SDL_CreateTextureFromSurface(renderer, image.get()));
    if (!glyph.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(glyph.texture.get(), SDL_BLENDMODE_BLEND);
    glyph.width = image->w;
    glyph.height = image->h;
    return &glyph;
}

// Sets width and height only when it returns true. After false, placed may hold part of a line and
// must not be drawn.
bool GlyphLine::Prepare(const DrawRuns& runs, const TextLayoutOptions& options, int& width, int& height) {
    if (options.wrapWidth > 0) {
        return false;
    }
    placed.clear();
    int x = 0;
    for (const DrawRun& run : runs) {
        TTF_Font* font = fonts.Get(options.pixelSize, run.bold);
        if (!PlainWidth(font, run.text)) {
            return false;
        }
        for (char character : run.text) {
            const Glyph* glyph = GlyphFor(font, character, run.color);
            if (glyph == nullptr) {
                return false;
            }
            placed.push_back({glyph->texture.get(), x, glyph->width, glyph->height});
            x += glyph->width;
        }
    }
    if (x == 0) {
        return false;
    }
    // Taken from the regular font even when runs are bold, so the line's height does not depend on
    // its runs.
    lineHeight = TTF_FontLineSkip(fonts.Get(options.pixelSize, false));
    width = x;
    height = lineHeight;
    return true;
}

void GlyphLine::Draw(float x, float y, Uint8 alpha, double degrees, SDL_FPoint pivot) {
    // The corner is rounded once for the whole line; with whole glyph widths added, every upright
    // glyph lands on whole pixels and no gaps open between them. The turning point keeps its
    // fraction.
    const float left = std::round(x);
    const float top = std::round(y);
    const SDL_FPoint turnedAbout{x + pivot.x, y + pivot.y};
    for (const Placed& glyph : placed) {
        // The whole line's block is one line high; a taller glyph image is cut as it would be.
        const int shown = std::min(glyph.height, lineHeight);
        const SDL_Rect source{0, 0, glyph.width, shown};
        const SDL_FRect target{left + static_cast<float>(glyph.x), top, static_cast<float>(glyph.width),
                               static_cast<float>(shown)};
        if (degrees != 0.0) {
            // Only the centre is moved here, the turned copy does the rotation: a glyph centred 10
            // pixels right of the pivot, turned by 90 degrees, ends up centred 10 pixels below it.
            const SDL_FPoint centre = TurnedCopies::Turn(
                {target.x + target.w / 2.0f, target.y + target.h / 2.0f}, turnedAbout, degrees);
            const SDL_FRect moved{std::round(centre.x - target.w / 2.0f),
                                  std::round(centre.y - target.h / 2.0f), target.w, target.h};
            turned.Draw(glyph.texture, glyph.texture, &source, moved, degrees, SDL_FLIP_NONE,
                        {255, 255, 255, alpha});
            continue;
        }
        SDL_SetTextureAlphaMod(glyph.texture, alpha);
        SDL_RenderCopyF(renderer, glyph.texture, &source, &target);
    }
}

} // namespace Engine::Sdl
