#pragma once

#include "platform/sdl/DrawRun.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlPointers.h"
#include "platform/sdl/TurnedCopies.h"

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace Engine::Sdl {

// One line of plain characters (digits, ':' and '.': clocks, the pi display, flag numbers) drawn glyph
// by glyph from textures made once per glyph, so a text that changes every frame is neither rendered
// again nor allocates anything. Only characters whose glyphs sit side by side without overhang or
// kerning qualify, so the picture is exactly that of the whole line rendered at once.
class GlyphLine {
public:
    // The characters that may qualify.
    static constexpr std::string_view PLAIN_CHARACTERS = "0123456789:.";
    GlyphLine(SDL_Renderer* renderer, FontLibrary& fonts, TurnedCopies& turned)
        : renderer(renderer), fonts(fonts), turned(turned) {}

    // The pixel width of this text on one line in that font, when each of its characters qualifies.
    static std::optional<int> Width(TTF_Font* font, std::string_view text);

    // Lays the runs out for Draw: false when they do not make a plain line (a character that does not
    // qualify, a line break, wrapping).
    bool Prepare(const DrawRuns& runs, const TextLayoutOptions& options, int& width, int& height);
    // Draws what Prepare laid out last, its top-left corner at (x, y), its alpha multiplied by alpha,
    // turned clockwise by degrees about pivot (relative to that corner). A turned line is turned glyph
    // by glyph, each about its own centre, which is put where the line's turn takes it.
    void Draw(float x, float y, Uint8 alpha, double degrees = 0.0, SDL_FPoint pivot = {0.0f, 0.0f});

    size_t CachedGlyphCount() const { return glyphs.size(); }

private:
    struct Glyph {
        TexturePointer texture;
        int width = 0;
        int height = 0;
    };
    struct Placed {
        SDL_Texture* texture = nullptr;
        int x = 0;
        int width = 0;
        int height = 0;
    };
    using Key = std::tuple<TTF_Font*, char, Uint32>;
    static constexpr size_t PLAIN_COUNT = PLAIN_CHARACTERS.size();
    // What Width needs of one font, asked of the font once: each plain character's advance (-1 when
    // it does not qualify) and which pairs of them are kerned.
    struct PlainMetrics {
        TTF_Font* font = nullptr;
        std::array<int, PLAIN_COUNT> advance{};
        std::bitset<PLAIN_COUNT * PLAIN_COUNT> kerned;
    };

    // Width, from the font's PlainMetrics.
    std::optional<int> PlainWidth(TTF_Font* font, std::string_view text);
    const Glyph* GlyphFor(TTF_Font* font, char character, SDL_Color color);

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    TurnedCopies& turned;
    std::map<Key, Glyph> glyphs;
    std::vector<PlainMetrics> metrics;
    std::vector<Placed> placed;
    int lineHeight = 0;
};

} // namespace Engine::Sdl
