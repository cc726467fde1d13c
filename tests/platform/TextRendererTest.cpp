/*
 * Checks text from measuring to pixels, using real fonts from a fixed system folder. TextRenderer
 * lays out runs of words, caches the result as textures and can draw a simple line from single
 * glyphs instead; the tests compare the two ways pixel by pixel and, for turned text, by where the
 * ink lies. Drawing goes to a SoftwareCanvas, which is presented before its pixels are read back.
 * The last tests hold FontTextMeasurer to the sizes that the layout and the renderer arrive at.
 */
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TextLayout.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace Engine::Sdl;

const std::filesystem::path FONTS = "/usr/share/fonts/truetype/dejavu";

// The renderer is built from the canvas and the fonts, so it is declared last; it is then also
// destroyed first, while the SDL renderer behind its textures still exists.
class TextRendererTest : public ::testing::Test {
protected:
    SoftwareCanvas canvas{400, 100};
    FontLibrary fonts{FONTS};
    TextRenderer text{canvas.Renderer(), fonts};
};

// A single opaque black run; the closing flag is the bold one.
DrawRuns Plain(const std::string& words) {
    return {{words, {0, 0, 0, 255}, false}};
}

TEST(FontLibraryTest, MissingFontFolderNamesTheSettingAndThePath) {
    TestSupport::TempDirectory empty;
    try {
        // The folder is a child that was never created inside an empty temporary directory, so it
        // is certain to be missing. The message has to carry both the name of the setting and the
        // path.
        FontLibrary fonts(empty.Path() / "fonts");
        FAIL() << "no error for a missing font folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("FontDirectory"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find((empty.Path() / "fonts").string()), std::string::npos);
    }
}

TEST_F(TextRendererTest, MeasuresWidthByStyleAndHeightByLines) {
    const SDL_Point regular = text.Measure(Plain("Quib 314"), {20});
    const SDL_Point bold = text.Measure({{"Quib 314", {0, 0, 0, 255}, true}}, {20});
    // The width of a text with several lines is that of its widest line, so breaking "Quib 314" in
    // two makes it narrower, while the height is exactly two single lines.
    const SDL_Point twoLines = text.Measure(Plain("Quib\n314"), {20});
    EXPECT_GT(regular.x, 40);
    EXPECT_GT(bold.x, regular.x);
    EXPECT_EQ(twoLines.y, 2 * regular.y);
    EXPECT_LT(twoLines.x, regular.x);
    EXPECT_EQ(text.Measure(Plain(""), {20}).x, 0);
}

TEST_F(TextRendererTest, WrapsBetweenWordsAndKeepsALongWordWhole) {
    // The third option is the width to wrap at, in pixels. It is a limit for breaking between
    // words only: 22 letters without a space run past 120 and still take one line.
    const TextLayoutOptions wrapped{20, HorizontalAlignment::Left, 120};
    const SDL_Point words = text.Measure(Plain("one two three four five six"), wrapped);
    EXPECT_LE(words.x, 120);
    EXPECT_GE(words.y, 3 * text.Measure(Plain("one"), {20}).y);
    const SDL_Point longWord = text.Measure(Plain("aaaaaaaaaaaaaaaaaaaaaa"), wrapped);
    EXPECT_GT(longWord.x, 120);
    EXPECT_EQ(longWord.y, text.Measure(Plain("a"), {20}).y);
}

TEST_F(TextRendererTest, UnchangedTextIsRenderedOnceAndDroppedWhenNoLongerDrawn) {
    const TextTexture first = text.Render(Plain("3.14159"), {24});
    ASSERT_NE(first.texture, nullptr);
    text.EndFrame();
    // The same texture pointer proves that nothing was rendered again. Size is part of what
    // identifies a cached text, so size 25 makes a second entry; the first one is still alive
    // then, which is why the two addresses can be told apart.
    EXPECT_EQ(text.Render(Plain("3.14159"), {24}).texture, first.texture);
    EXPECT_NE(text.Render(Plain("3.14159"), {25}).texture, first.texture);
    EXPECT_EQ(text.CachedTextureCount(), 2u);
    // For 40 frames only another text is drawn. Both entries of the old text have to be gone
    // afterwards, which leaves the one still in use.
    for (int frame = 0; frame < 40; ++frame) {
        text.Render(Plain("2.71828"), {24});
        text.EndFrame();
    }
    EXPECT_EQ(text.CachedTextureCount(), 1u);
    // An empty text has no texture at all, so callers have to expect null.
    EXPECT_EQ(text.Render(Plain(""), {24}).texture, nullptr);
}

TEST_F(TextRendererTest, DrawsEachRunInItsColour) {
    SDL_SetRenderDrawColor(canvas.Renderer(), 255, 255, 255, 255);
    SDL_RenderClear(canvas.Renderer());
    const TextTexture block =
        text.Render({{"MMMM", {255, 0, 0, 255}, true}, {"MMMM", {0, 0, 255, 255}, true}}, {40});
    ASSERT_NE(block.texture, nullptr);
    SDL_Rect target{0, 0, block.width, block.height};
    SDL_RenderCopy(canvas.Renderer(), block.texture, nullptr, &target);
    // SDL may queue drawing commands, so the canvas is presented before its pixels are read.
    SDL_RenderPresent(canvas.Renderer());

    int red = 0;
    int blue = 0;
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            const SDL_Color pixel = canvas.PixelAt(x, y);
            // Both runs have the same letters and weight and so the same width, which puts the
            // change of colour at the middle of the block.
            const bool left = x < block.width / 2;
            // The limits leave out the smoothed edges of the letters: red mixed with the white
            // ground has too much green and blue to count.
            red += left && pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
            blue += !left && pixel.b > 200 && pixel.r < 60 && pixel.g < 60;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

// A line drawn glyph by glyph must be the very picture of the same line rendered whole; anything that
// is not a plain line is rendered whole.
TEST_F(TextRendererTest, APlainLineDrawnGlyphByGlyphIsExactlyTheLineRenderedWhole) {
    struct Case {
        DrawRuns runs;
        int pixelSize;
        // Whether RenderLine is expected to draw this text from glyphs. The cases with digits,
        // colons and points are, even with two runs of different weight and colour; a comma, a
        // space or a line break makes it fall back to the whole texture.
        bool byGlyph;
    };
    const SDL_Color ink{30, 60, 90, 255};
    const SDL_Color faint{200, 40, 40, 128};
    for (const Case& item :
         {Case{{{"00:09.10", ink, true}}, 23, true}, Case{{{"3.14159265358979", ink, false}}, 40, true},
          Case{{{"12", ink, true}, {":34", faint, false}}, 60, true}, Case{{{"1,5", ink, false}}, 40, false},
          Case{{{"12 34", ink, false}}, 40, false}, Case{{{"9\n9", ink, false}}, 40, false}}) {
        const std::string what = item.runs.front().text + " at " + std::to_string(item.pixelSize);
        // Draws the text one way on a fresh ground and returns the pixels together with the
        // block's size, so that both ways can be compared by value.
        const auto draw = [&](bool byGlyph) {
            SDL_SetRenderDrawColor(canvas.Renderer(), 250, 240, 200, 255);
            SDL_RenderClear(canvas.Renderer());
            const TextTexture block = byGlyph ? text.RenderLine(item.runs, {item.pixelSize})
                                              : text.Render(item.runs, {item.pixelSize});
            // Render must not report glyphs for any text, and RenderLine only for the texts marked
            // so. Without this check a line that quietly fell back would match the whole picture
            // trivially.
            EXPECT_EQ(block.glyphs, byGlyph && item.byGlyph) << what;
            // The position is fractional on purpose: both ways have to round to the same pixels.
            text.Copy(block, 3.4f, 5.6f, 200);
            SDL_RenderPresent(canvas.Renderer());
            std::vector<Uint32> pixels;
            for (int y = 0; y < canvas.Height(); ++y) {
                for (int x = 0; x < canvas.Width(); ++x) {
                    const SDL_Color pixel = canvas.PixelAt(x, y);
                    // Packs a colour into one number to compare; the ground of 250, 240, 200
                    // becomes FAF0C8 in hexadecimal.
                    pixels.push_back(static_cast<Uint32>(pixel.r) << 16 | static_cast<Uint32>(pixel.g) << 8 |
                                     pixel.b);
                }
            }
            return std::pair{pixels, SDL_Point{block.width, block.height}};
        };
        const auto [whole, wholeSize] = draw(false);
        const auto [line, lineSize] = draw(true);
        EXPECT_EQ(lineSize.x, wholeSize.x) << what;
        EXPECT_EQ(lineSize.y, wholeSize.y) << what;
        EXPECT_TRUE(line == whole) << what;
    }
}

// The clock a character holds turns with it: drawn glyph by glyph or whole, a turned line must land where
// SDL turning the whole rendered line about the same pivot puts it.
TEST(TurnedTextTest, ATurnedLineLandsWhereTheWholeLineTurnedAboutItsPivotWould) {
    SoftwareCanvas canvas{400, 300};
    FontLibrary fonts{FONTS};
    TextRenderer text{canvas.Renderer(), fonts};
    const DrawRuns clock{{"00:09.10", {20, 20, 20, 255}, true}};
    const TextLayoutOptions options{40};
    // The darkness of a picture added up, and its centre of gravity. Turned edges are smoothed
    // differently by the two ways of drawing, so the pictures are compared by these values and not
    // pixel by pixel.
    struct Ink {
        double amount = 0, x = 0, y = 0;
    };
    const auto inkOf = [&canvas](const std::function<void()>& draw) {
        SDL_SetRenderDrawColor(canvas.Renderer(), 255, 255, 255, 255);
        SDL_RenderClear(canvas.Renderer());
        draw();
        SDL_RenderPresent(canvas.Renderer());
        Ink ink;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                // White ground weighs nothing and the clock's ink of 20 weighs 235, so smoothed
                // edge pixels count in proportion.
                const double dark = 255.0 - canvas.PixelAt(x, y).r;
                ink.amount += dark;
                ink.x += dark * x;
                ink.y += dark * y;
            }
        }
        // A blank picture would divide zero by zero here; the resulting NaN fails the comparisons
        // below, so drawing nothing cannot pass.
        ink.x /= ink.amount;
        ink.y /= ink.amount;
        return ink;
    };
    for (const double degrees : {15.0, -32.3, 180.0}) {
        for (const bool byGlyph : {true, false}) {
            const TextTexture whole = text.Render(clock, options);
            // Measured from the block's top left corner, as SDL expects it, and moved 40 left and
            // 10 down from the centre. Turning about the centre would hardly move the ink, so a
            // wrong pivot would go unnoticed.
            const SDL_FPoint pivot{static_cast<float>(whole.width) / 2.0f - 40.0f,
                                   static_cast<float>(whole.height) / 2.0f + 10.0f};
            const Ink expected = inkOf([&] {
                const SDL_FRect target{150, 120, static_cast<float>(whole.width),
                                       static_cast<float>(whole.height)};
                // The texture comes from the renderer's cache and is drawn by other calls as well,
                // so its alpha is set here rather than taken for granted.
                SDL_SetTextureAlphaMod(whole.texture, 255);
                SDL_RenderCopyExF(canvas.Renderer(), whole.texture, nullptr, &target,
                                  TurnedCopies::Rounded(degrees), &pivot, SDL_FLIP_NONE);
            });
            const Ink drawn = inkOf([&] {
                const TextTexture block =
                    byGlyph ? text.RenderLine(clock, options) : text.Render(clock, options);
                // This leaves only the lambda, not the test. Nothing is drawn in that case, and
                // the comparisons below fail too.
                ASSERT_EQ(block.glyphs, byGlyph);
                text.Copy(block, 150.0f, 120.0f, 255, degrees, pivot);
            });
            const std::string what = std::to_string(degrees) + (byGlyph ? " glyph by glyph" : " whole");
            EXPECT_NEAR(drawn.x, expected.x, 0.75) << what;
            EXPECT_NEAR(drawn.y, expected.y, 0.75) << what;
            // Smoothing may change the total ink by up to three percent; a lost or doubled glyph
            // of the eight would change it by much more.
            EXPECT_NEAR(drawn.amount, expected.amount, 0.03 * expected.amount) << what;
        }
    }
}

TEST_F(TextRendererTest, AWrappedTextIsMeasuredAsManyLinesAsItsLayoutHas) {
    auto shared = std::make_shared<FontLibrary>(FONTS);
    const FontTextMeasurer measurer(shared);
    // The font size that belongs to a line height of 100, so that widths in the layout and in the
    // measurer are in the same units.
    const int referenceSize = shared->SizeForLineHeight(100.0f);
    const std::vector<Engine::TextRun> runs{{"Pick a start point from 1 to 100021.", std::nullopt, true}};
    const DrawRuns drawn{{runs.front().text, {0, 0, 0, 255}, true}};
    for (const int wrapWidth : {0, 5000, 1200, 600}) {
        const TextLayout layout(*shared, drawn, {referenceSize, HorizontalAlignment::Center, wrapWidth});
        // The measurer returns a height, so it is held to the number of lines in the layout times
        // 100: three lines have to give 300.
        EXPECT_FLOAT_EQ(measurer.WrappedHeight(runs, 100.0f, static_cast<float>(wrapWidth)),
                        static_cast<float>(layout.Lines().size()) * 100.0f)
            << wrapWidth;
    }
    // Makes sure that 600 really wraps the text. If each width gave one line, the loop above would
    // pass without testing any wrapping.
    EXPECT_GT(measurer.WrappedHeight(runs, 100.0f, 600.0f), measurer.Measure(runs, 100.0f).y);
}

TEST_F(TextRendererTest, APlainLineIsMeasuredAsWideAsItsLayout) {
    auto shared = std::make_shared<FontLibrary>(FONTS);
    const FontTextMeasurer measurer(shared);
    TextRenderer reference(canvas.Renderer(), *shared);
    const int referenceSize = shared->SizeForLineHeight(100.0f);
    // Covers digits alone, a line whose weight changes between runs, and one with a comma, a space
    // and a letter, which the glyph test above shows in part to need whole rendering.
    for (const std::vector<Engine::TextRun>& runs :
         {std::vector<Engine::TextRun>{{"0123456789", std::nullopt, false}},
          std::vector<Engine::TextRun>{{"00:", std::nullopt, true}, {"09.10", std::nullopt, false}},
          std::vector<Engine::TextRun>{{"1,5 x", std::nullopt, false}}}) {
        DrawRuns drawn;
        for (const Engine::TextRun& run : runs) {
            drawn.push_back({run.text, {0, 0, 0, 255}, run.bold});
        }
        const SDL_Point laidOut = reference.Measure(drawn, {referenceSize});
        const Engine::Vector2 measured = measurer.Measure(runs, 100.0f);
        // At the reference size the width needs no scaling and must equal the layout's pixels. The
        // height is compared with the requested 100 and not with the layout's own.
        EXPECT_FLOAT_EQ(measured.x, static_cast<float>(laidOut.x)) << runs.front().text;
        EXPECT_FLOAT_EQ(measured.y, 100.0f) << runs.front().text;
    }
}

} // namespace
