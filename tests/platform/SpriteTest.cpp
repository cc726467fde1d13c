/*
 * Follows sprites from files to pixels: a catalogue finds them in a folder, a library makes
 * textures of them at the size asked for, and a painter places those on a 64 by 64 software
 * canvas. Each test writes its files before it builds the catalogue, and the library and painter
 * share the canvas's renderer. Drawing tests paint a background, draw, present and then read
 * pixels back; on a blue background, blue marks what no sprite covered. EndFrame is called where
 * the outcome depends on what earlier frames drew.
 */
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/SpritePainter.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

using namespace Engine::Sdl;

// An output stream does not create folders, so they are made first. An existing file is replaced,
// which lets a test write several documents under one name.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The fill is pasted between single quotes as it is, so a caller can close the quote and add
// attributes: "#102A43' fill-opacity='0.6" yields both a fill and an opacity. The extra text lands
// in the root tag instead.
std::string Box(int width, int height, const std::string& fill, const std::string& extra = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "' " + extra + "><rect width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "' fill='" + fill + "'/></svg>";
}

// Red stripes a pixel wide on a transparent 41x20 picture: a resampled copy blends neighbours.
std::string Stripes() {
    std::string stripes = "<svg xmlns='http://www.w3.org/2000/svg' width='41' height='20'>";
    // Stripes stand at the even columns 0 to 40, 21 in all, so both the first and the last column
    // are red.
    for (int x = 0; x < 41; x += 2) {
        stripes += "<rect x='" + std::to_string(x) + "' width='1' height='20' fill='#ff0000'/>";
    }
    return stripes + "</svg>";
}

class SpriteTest : public ::testing::Test {
protected:
    TestSupport::TempDirectory folder;
    // Tests create their libraries and painters as locals, so those are gone before this canvas
    // and its renderer are destroyed.
    SoftwareCanvas canvas{64, 64};
};

TEST_F(SpriteTest, FindsSpritesByFileNameInAnySubfolder) {
    WriteFile(folder.Path() / "world/deep/cloud.svg", Box(100, 50, "#ffffff"));
    SpriteCatalog sprites(folder.Path());
    ASSERT_TRUE(sprites.Has("cloud"));
    EXPECT_EQ(sprites.NaturalSize("cloud")->x, 100);
    EXPECT_EQ(sprites.NaturalSize("cloud")->y, 50);
}

TEST_F(SpriteTest, RasterisesAtExactlyTheSizeItIsDrawnStretchingTheDocumentToFit) {
    struct Case {
        const char* what;
        std::string document;
        int width, height;
    };
    // The view box starts at -50,-25 rather than at zero, so stretching has to respect its origin
    // as well as its size for the rectangle to fill the picture.
    const std::string viewBox = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' "
                                "viewBox='-50 -25 100 50'><rect x='-50' y='-25' width='100' height='50' "
                                "fill='#ff0000'/></svg>";
    // The documents are twice as wide as high. A width of 161 would call for a height of 80.5, so
    // 161 by 80 is just short of that shape.
    for (const Case& item :
         {Case{"own proportions", Box(100, 50, "#ff0000"), 200, 100},
          Case{"wider", Box(100, 50, "#ff0000"), 400, 50}, Case{"taller", Box(100, 50, "#ff0000"), 10, 60},
          Case{"one pixel", Box(100, 50, "#ff0000"), 1, 1},
          Case{"a pixel short of its proportions", viewBox, 161, 80},
          Case{"a viewBox, taller", viewBox, 30, 60}}) {
        // The same file is overwritten on each turn, so the catalogue and library below are made
        // anew to keep them from answering with the last document.
        WriteFile(folder.Path() / "bar.svg", item.document);
        SpriteCatalog catalog(folder.Path());
        SpriteLibrary sprites(canvas.Renderer(), catalog);
        const SpriteTexture texture = sprites.Texture("bar", item.width, item.height);
        ASSERT_NE(texture.texture, nullptr) << item.what;
        EXPECT_EQ(texture.width, item.width) << item.what;
        EXPECT_EQ(texture.height, item.height) << item.what;
        // Stretched, not fitted inside: the far corner is filled too.
        SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
        SDL_RenderClear(canvas.Renderer());
        // The canvas is smaller than some textures, so at most their top left 64 by 64 pixels are
        // copied. Source and target are equal, so nothing is scaled: 400 by 50 is read at (63,49),
        // and 10 by 60 at its real corner (9,59).
        const SDL_Rect target{0, 0, std::min(item.width, 64), std::min(item.height, 64)};
        const SDL_Rect source = target;
        SDL_RenderCopy(canvas.Renderer(), texture.texture, &source, &target);
        SDL_RenderPresent(canvas.Renderer());
        EXPECT_GT(canvas.PixelAt(target.w - 1, target.h - 1).r, 200) << item.what;
        EXPECT_LT(canvas.PixelAt(target.w - 1, target.h - 1).b, 60) << item.what;
    }
}

// Covering the whole picture is not enough to be opaque: the circle leaves its corners empty,
// while the faint rectangle reaches every edge but is half transparent.
TEST_F(SpriteTest, KnowsWhichRasterisationsAreOpaque) {
    WriteFile(folder.Path() / "full.svg", Box(40, 20, "#00ff00"));
    WriteFile(folder.Path() / "round.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                           "<circle cx='20' cy='20' r='20' fill='#00ff00'/></svg>");
    WriteFile(folder.Path() / "faint.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
              "<rect width='40' height='20' fill='#00ff00' fill-opacity='0.5'/></svg>");
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    EXPECT_TRUE(sprites.Texture("full", 80, 40).opaque);
    EXPECT_FALSE(sprites.Texture("round", 40, 40).opaque);
    EXPECT_FALSE(sprites.Texture("faint", 40, 20).opaque);
}

TEST_F(SpriteTest, AnOpaqueSpriteTurnedOrFadedStillShowsWhatIsBehindIt) {
    WriteFile(folder.Path() / "block.svg", Box(32, 32, "#ff0000"));
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SpritePainter painter(canvas.Renderer(), sprites);
    struct Case {
        const char* what;
        SpritePainter::Placement placement;
        int x, y;
        Uint8 minimumBlue;
    };
    // Covers pixels 16 to 47 both ways, with its centre at 32,32.
    const SDL_FRect middle{16, 16, 32, 32};
    // Turned by 45 degrees, the square reaches about 22.6 from its centre, measured as the
    // horizontal plus the vertical distance. Pixel (18,18) is 14 + 14 = 28 away and stays blue. At
    // alpha 128 about half of the blue, some 127, shows through, hence the lower bound of 100.
    for (const Case& item :
         {Case{"the corner a turn leaves empty", {middle, {255, 255, 255, 255}, 1, 45.0}, 18, 18, 200},
          Case{"half faded", {middle, {255, 255, 255, 128}}, 32, 32, 100},
          Case{"plainly drawn, beside it", {middle}, 8, 8, 240}}) {
        SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
        SDL_RenderClear(canvas.Renderer());
        painter.Draw("block", item.placement);
        SDL_RenderPresent(canvas.Renderer());
        EXPECT_GE(canvas.PixelAt(item.x, item.y).b, item.minimumBlue) << item.what;
    }
    // Copied without blending, the opaque sprite covers its rectangle exactly.
    SDL_RenderClear(canvas.Renderer());
    painter.Draw("block", {middle});
    SDL_RenderPresent(canvas.Renderer());
    // The first and the last pixel of the target: 16 + 32 - 1 = 47.
    EXPECT_EQ(canvas.PixelAt(16, 16).r, 255);
    EXPECT_EQ(canvas.PixelAt(47, 47).b, 0);
}

// Every pixel a different colour, so that any difference in blending shows.
void PaintVariedBackground(SDL_Renderer* renderer, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Blending is switched off so that the colour is written as it is, whatever mode an
            // earlier draw left on the renderer.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            // Red rises by 4 per column and green by 4 per row, reaching 252 at 63. Beyond 64
            // pixels these two would wrap around and repeat.
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4),
                                   static_cast<Uint8>((x * 7 + y * 3) % 256), 255);
            const SDL_Rect pixel{x, y, 1, 1};
            SDL_RenderFillRect(renderer, &pixel);
        }
    }
}

TEST_F(SpriteTest, AFlatSpriteIsFilledWithThePixelsACopyOfItsTextureGives) {
    const std::string view = "viewBox='0 0 16 16'";
    WriteFile(folder.Path() / "dim.svg", Box(16, 16, "#102A43' fill-opacity='0.6", view));
    WriteFile(folder.Path() / "solid.svg", Box(16, 16, "#FF8000", view));
    SpriteCatalog catalog(folder.Path());
    // The comparison is about flat sprites, so the test stops here if the catalogue does not
    // recognise this one as a single colour.
    ASSERT_TRUE(catalog.Find("dim")->flatColour.has_value());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SpritePainter painter(canvas.Renderer(), sprites);
    // A texture belongs to the renderer that made it, so the reference canvas needs a library of
    // its own.
    SoftwareCanvas copied(64, 64);
    SpriteCatalog copiedCatalog(folder.Path());
    SpriteLibrary copiedSprites(copied.Renderer(), copiedCatalog);
    // Whole coordinates, and the size the reference texture is requested at below, so the
    // reference copy is not scaled.
    const SDL_FRect target{5, 7, 50, 41};
    for (const char* name : {"dim", "solid"}) {
        // The second tint repeats the dim sprite's own colour and opacity: #102A43 is 16, 42, 67,
        // and 0.6 of 255 is 153. Alpha 1 and 254 lie next to the ends of the range, where a
        // difference in rounding would show.
        for (const SDL_Color tint :
             {SDL_Color{255, 255, 255, 255}, SDL_Color{16, 42, 67, 153}, SDL_Color{255, 255, 255, 128},
              SDL_Color{200, 100, 50, 1}, SDL_Color{0, 0, 0, 255}, SDL_Color{90, 255, 30, 254}}) {
            for (const SDL_RendererFlip flip : {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL}) {
                const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
                if (white && flip != SDL_FLIP_NONE && std::string(name) == "dim") {
                    continue; // a copy, not a fill: flipped, it comes from a flipped copy (see TurnedCopies)
                }
                PaintVariedBackground(canvas.Renderer(), 64, 64);
                painter.Draw(name, {target, tint, 1.0f, 0.0, flip});
                SDL_RenderPresent(canvas.Renderer());

                PaintVariedBackground(copied.Renderer(), 64, 64);
                // The reference is copied without the flip, because a picture of one colour looks
                // the same mirrored.
                SDL_Texture* texture = copiedSprites.Texture(name, 50, 41).texture;
                ASSERT_NE(texture, nullptr);
                // Blend mode and tint stay on the texture between draws, and the library hands out
                // the same texture again, so all three are set for every case.
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(texture, tint.a);
                SDL_RenderCopyF(copied.Renderer(), texture, nullptr, &target);
                SDL_RenderPresent(copied.Renderer());

                int differing = 0;
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        const SDL_Color a = canvas.PixelAt(x, y);
                        const SDL_Color b = copied.PixelAt(x, y);
                        // Each comparison adds 0 or 1, so this counts pixels rather than channels.
                        // No tolerance is allowed: one step in one channel fails the test.
                        differing += a.r != b.r || a.g != b.g || a.b != b.b;
                    }
                }
                EXPECT_EQ(differing, 0) << name << " tinted " << int(tint.r) << "," << int(tint.g) << ","
                                        << int(tint.b) << "," << int(tint.a) << " flip " << flip;
            }
        }
    }
    // Only the untinted translucent sprite needed its texture: SDL blends that copy its own way.
    EXPECT_EQ(sprites.CachedTextureCount(), 1u);
}

TEST_F(SpriteTest, DeferredMissesAreRasterisedTogetherAsTheyWouldBeOneByOne) {
    for (int index = 0; index < 12; ++index) {
        // Every box has its own width and the colours alternate, so results handed to the wrong
        // name would show up as a wrong width in the comparison below.
        WriteFile(folder.Path() / ("box" + std::to_string(index) + ".svg"),
                  Box(10 + index, 10, index % 2 == 0 ? "#ff0000" : "#00ff00"));
    }
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary deferred(canvas.Renderer(), catalog);
    deferred.DeferMisses(true);
    for (int index = 0; index < 12; ++index) {
        // While misses are deferred, a request without a ready texture only joins the queue and
        // gets null back.
        EXPECT_EQ(deferred.Texture("box" + std::to_string(index), 20 + index, 30).texture, nullptr);
        // Asked twice in one frame, rasterised once.
        EXPECT_EQ(deferred.Texture("box" + std::to_string(index), 20 + index, 30).texture, nullptr);
    }
    ASSERT_TRUE(deferred.HasQueued());
    deferred.RasteriseQueued();
    EXPECT_FALSE(deferred.HasQueued());
    // Twelve textures for twenty-four requests shows that the repeated ones were merged.
    EXPECT_EQ(deferred.CachedTextureCount(), 12u);
    // Misses are not deferred in this library, so it rasterises on request and serves as the
    // reference.
    SpriteLibrary direct(canvas.Renderer(), catalog);
    for (int index = 0; index < 12; ++index) {
        const std::string name = "box" + std::to_string(index);
        // The first library still defers, so a null texture here would mean that the queued result
        // was lost or kept under another size.
        const SpriteTexture made = deferred.Texture(name, 20 + index, 30);
        const SpriteTexture expected = direct.Texture(name, 20 + index, 30);
        ASSERT_NE(made.texture, nullptr) << name;
        EXPECT_EQ(made.width, expected.width) << name;
        EXPECT_EQ(made.height, expected.height) << name;
        EXPECT_EQ(made.opaque, expected.opaque) << name;
    }
}

TEST_F(SpriteTest, ReusesARasterisationAndKeepsOnlyAFewSizesPerSprite) {
    WriteFile(folder.Path() / "bar.svg", Box(100, 50, "#ff0000"));
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SDL_Texture* first = sprites.Texture("bar", 80, 40).texture;
    EXPECT_EQ(sprites.Texture("bar", 80, 40).texture, first);
    // A sprite just rasterised is changing size: a little smaller is drawn from the same texture;
    // larger, or much smaller, needs its own.
    EXPECT_EQ(sprites.Texture("bar", 76, 38).texture, first);
    // Each of these differs from the 80 by 40 texture: 82 is larger, and 60 is only three quarters
    // of its width, whereas the 76 above is 95 percent. With the first one that makes the three
    // textures counted below.
    EXPECT_NE(sprites.Texture("bar", 82, 41).texture, first);
    EXPECT_NE(sprites.Texture("bar", 60, 30).texture, first);
    EXPECT_EQ(sprites.CachedTextureCount(), 3u);
    // Asks for 29 widths, from 10 to 290, to push out older sizes. The first texture may be
    // destroyed on the way, so its pointer must not be used after this loop.
    for (int width = 10; width < 300; width += 10) {
        ASSERT_NE(sprites.Texture("bar", width, width / 2).texture, nullptr);
    }
    EXPECT_LE(sprites.CachedTextureCount(), 6u);
}

TEST_F(SpriteTest, ASpriteThatSettlesAtASizeGetsATextureOfExactlyThatSize) {
    WriteFile(folder.Path() / "bar.svg", Box(100, 50, "#ff0000"));
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    ASSERT_EQ(sprites.Texture("bar", 80, 40).width, 80);
    // Two pixels narrower is close enough to borrow the texture of 80, so the returned width is
    // the texture's and not the one asked for.
    EXPECT_EQ(sprites.Texture("bar", 78, 39).width, 80) << "still changing size";
    // Time passes for the library only through EndFrame. After these sixty frames without a
    // change, the next request has to get its exact size.
    for (int frame = 0; frame < 60; ++frame) {
        sprites.EndFrame();
    }
    const SpriteTexture settled = sprites.Texture("bar", 78, 39);
    EXPECT_EQ(settled.width, 78);
    EXPECT_EQ(settled.height, 39);
}

// Stripes a pixel wide show whether the sprite was resampled: squeezed, neighbouring stripes blend.
TEST_F(SpriteTest, ATextureAPixelLargerThanItsRectangleIsCutNotSqueezed) {
    WriteFile(folder.Path() / "stripes.svg", Stripes());
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SpritePainter painter(canvas.Renderer(), sprites);
    // Puts the 41 by 20 texture in place first, so that the painter finds one slightly too large
    // for the targets below.
    ASSERT_EQ(sprites.Texture("stripes", 41, 20).width, 41);
    struct Case {
        SDL_FRect target;
        bool resampled;
    };
    // Drawn partly off the canvas too, where SDL would scale through a surface of its own.
    for (const Case& item :
         {Case{{2, 2, 40, 20}, false}, Case{{30, 50, 40, 19}, false}, Case{{2, 30, 38, 19}, true}}) {
        SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
        SDL_RenderClear(canvas.Renderer());
        painter.Draw("stripes", {item.target});
        SDL_RenderPresent(canvas.Renderer());
        int blended = 0;
        const int top = static_cast<int>(item.target.y) + 5;
        // Stops at the canvas edge: the target starting at 30 would run to column 70, but only
        // columns up to 63 can be read.
        for (int x = static_cast<int>(item.target.x);
             x < std::min(64, static_cast<int>(item.target.x + item.target.w)); ++x) {
            const SDL_Color pixel = canvas.PixelAt(x, std::min(top, 63));
            // A clean column has red 255 on a stripe or 0 on the blue between stripes. A value in
            // the middle can only come from mixing the two.
            blended += pixel.r > 16 && pixel.r < 240 ? 1 : 0;
        }
        EXPECT_EQ(blended > 0, item.resampled)
            << item.target.x << "," << item.target.y << " " << item.target.w;
    }
}

// A billboard scrolling by fractions of a pixel covers 40 or 41 pixels from frame to frame.
TEST_F(SpriteTest, ASpriteMovingByFractionsOfAPixelKeepsOneTextureAndIsNeverResampled) {
    WriteFile(folder.Path() / "stripes.svg", Stripes());
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SpritePainter painter(canvas.Renderer(), sprites);
    // The narrower cover first: before, the wider one then needed a texture of its own.
    for (const float x : {2.5f, 2.0f, 2.25f, 2.75f}) {
        SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
        SDL_RenderClear(canvas.Renderer());
        painter.Draw("stripes", {{x, 2.0f, 40.5f, 20.0f}});
        SDL_RenderPresent(canvas.Renderer());
        // Ends the frame after each position, so the library sees a moving sprite over four frames
        // rather than four draws in one.
        sprites.EndFrame();
        int blended = 0;
        // Depending on the position, an outer column may not be covered at all. It then stays blue
        // with red 0 and is not counted as blended.
        for (int column = 2; column < 42; ++column) {
            const SDL_Color pixel = canvas.PixelAt(column, 10);
            blended += pixel.r > 16 && pixel.r < 240 ? 1 : 0;
        }
        EXPECT_EQ(blended, 0) << "at " << x;
    }
    EXPECT_EQ(sprites.CachedTextureCount(), 1u);
}

TEST_F(SpriteTest, MissingOrBrokenSpriteIsLoggedOnceAndDrawsNothing) {
    WriteFile(folder.Path() / "broken.svg", "this is not a picture");
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    // Created before the first request, as that is when the failures are logged.
    TestSupport::LogCapture log;
    // Every request must yield null, but only the first may log. The library therefore has to
    // remember a failure, both for a name without a file and for a file that is not a picture.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(sprites.Texture("nowhere", 10, 10).texture, nullptr);
        EXPECT_EQ(sprites.Texture("broken", 10, 10).texture, nullptr);
    }
    const auto mentions = [&](const std::string& name) {
        return std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
            return line.text.find("sprite '" + name + "' cannot be drawn") != std::string::npos;
        });
    };
    EXPECT_EQ(mentions("nowhere"), 1);
    EXPECT_EQ(mentions("broken"), 1);
}

TEST_F(SpriteTest, ReadsSliceBordersFromTheSvg) {
    WriteFile(folder.Path() / "one.svg", Box(96, 96, "#ffffff", "data-slice='30'"));
    WriteFile(folder.Path() / "four.svg", Box(96, 96, "#ffffff", "data-slice=\"1 2 3 4\""));
    WriteFile(folder.Path() / "plain.svg", Box(96, 96, "#ffffff"));
    // Single quotes are not the attribute form the library reads; the sprite simply stretches.
    SpriteCatalog sprites(folder.Path());
    EXPECT_FALSE(sprites.Find("one")->slice.IsSliced());
    // The four numbers are all different, so a mix-up in their order of left, top, right and
    // bottom would be caught.
    const SpriteSlice four = sprites.Find("four")->slice;
    EXPECT_EQ(four.left, 1);
    EXPECT_EQ(four.top, 2);
    EXPECT_EQ(four.right, 3);
    EXPECT_EQ(four.bottom, 4);
    EXPECT_FALSE(sprites.Find("plain")->slice.IsSliced());
}

TEST_F(SpriteTest, AcceptsPngSprites) {
    SurfacePointer picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(picture.get(), (folder.Path() / "green.png").string().c_str()), 0);
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    // Unlike an SVG, a PNG is not rasterised at the size asked for: the texture keeps the file's
    // own 8 by 4 pixels, so callers must read the size from the result.
    const SpriteTexture texture = sprites.Texture("green", 100, 100);
    ASSERT_NE(texture.texture, nullptr);
    EXPECT_EQ(texture.width, 8);
    EXPECT_EQ(texture.height, 4);
}

TEST_F(SpriteTest, PainterFillsTheTargetAndSlicedCornersStayRound) {
    // The slice border equals the corner radius of 12, so the whole curve lies within the corner
    // pieces. The attribute has to be in double quotes to be read.
    WriteFile(folder.Path() / "card.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' data-slice=\"12\">"
              "<rect width='32' height='32' rx='12' fill='#ff0000'/></svg>");
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SpritePainter painter(canvas.Renderer(), sprites);
    SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
    SDL_RenderClear(canvas.Renderer());
    painter.Draw("card", {{0, 16, 64, 32}});
    SDL_RenderPresent(canvas.Renderer());

    const SDL_Color middle = canvas.PixelAt(32, 32);
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(middle.b, 16);
    // The corner of a rounded card shows what is behind it, also when stretched to twice its width.
    EXPECT_GT(canvas.PixelAt(0, 16).b, 200);
    // The last pixel of the target: 0 + 64 - 1 across and 16 + 32 - 1 down.
    EXPECT_GT(canvas.PixelAt(63, 47).b, 200);
    // Outside the target nothing is drawn.
    EXPECT_GT(canvas.PixelAt(32, 8).b, 240);
}

TEST_F(SpriteTest, TilesLaidEndToEndLeaveNoSeamAtAnyWidth) {
    // The loader rounds some sizes up a pixel and leaves that column empty.
    WriteFile(folder.Path() / "strip.svg", Box(1200, 400, "#ff0000"));
    SpriteCatalog catalog(folder.Path());
    SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
    for (int width = 20; width <= 64; ++width) {
        // A new library for each width, since one kept across the loop could serve a width from a
        // slightly larger texture and hide the seam being looked for.
        SpriteLibrary sprites(canvas.Renderer(), catalog);
        SpritePainter painter(canvas.Renderer(), sprites);
        SDL_RenderClear(canvas.Renderer());
        const float height = static_cast<float>(width) / 3.0f;
        painter.Draw("strip", {{0.0f, 0.0f, static_cast<float>(width), height}});
        painter.Draw("strip", {{static_cast<float>(width), 0.0f, static_cast<float>(width), height}});
        SDL_RenderPresent(canvas.Renderer());
        // Reads the last column of the first tile, where an empty texture column would let the
        // blue through. Row 2 is inside even the lowest tile, which is 20 / 3, about 6.7 pixels
        // high.
        EXPECT_GT(canvas.PixelAt(width - 1, 2).r, 240) << "tile width " << width;
        EXPECT_LT(canvas.PixelAt(width - 1, 2).b, 16) << "tile width " << width;
    }
}

TEST_F(SpriteTest, ASpriteDrawnAgainTheSameWayLooksTheSameFromItsComposite) {
    // Both files share this ending, including the closing tag, and differ only in the slice
    // attribute. The half transparent bar makes errors in repeated blending visible.
    const std::string picture = "<rect width='32' height='32' rx='12' fill='#ff8000'/><rect x='4' y='4' "
                                "width='24' height='6' fill='#ffffff' fill-opacity='0.5'/></svg>";
    WriteFile(folder.Path() / "card.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' data-slice=\"12\">" + picture);
    WriteFile(folder.Path() / "plate.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>" + picture);
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SpritePainter painter(canvas.Renderer(), sprites);
    struct Case {
        const char* what;
        const char* sprite;
        SpritePainter::Placement placement;
    };
    // Pixels are gathered row by row, so element n is column n % 64 of row n / 64; the failure
    // message below relies on this.
    const auto pixels = [this] {
        std::vector<SDL_Color> all;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                all.push_back(canvas.PixelAt(x, y));
            }
        }
        return all;
    };
    const auto clear = [this] {
        SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
        SDL_RenderClear(canvas.Renderer());
    };
    for (const Case& item :
         {Case{"sliced, stretched wide", "card", {{3, 10, 58, 30}}},
          Case{"sliced, tinted and faded", "card", {{0, 0, 64, 64}, {200, 255, 120, 160}, 1.5f}},
          Case{"sliced, smaller than its corners", "card", {{10, 10, 20, 16}}},
          Case{"turned", "plate", {{12, 16, 40, 24}, {255, 255, 255, 255}, 1.0f, 17.5}},
          Case{"turned past the picture's edge, tinted",
               "plate",
               {{-8, 30, 40, 40}, {90, 200, 255, 255}, 1.0f, -40.0}},
          Case{"flipped", "plate", {{12, 16, 40, 24}, {255, 255, 255, 255}, 1.0f, 0.0, SDL_FLIP_VERTICAL}}}) {
        const SpritePainter::Placement& placement = item.placement;
        std::vector<SDL_Color> frames[3];
        // The same placement is drawn in three frames, each closed by EndFrame, so that the
        // painter can notice the repetition. The last frame is the one held against the reference.
        for (auto& frame : frames) {
            clear();
            painter.Draw(item.sprite, placement);
            SDL_RenderPresent(canvas.Renderer());
            painter.EndFrame();
            frame = pixels();
        }
        // A sliced sprite is drawn piece by piece until it is seen again; a turn comes from its
        // composite from the start, so it is compared with SDL turning the sprite's own texture by the
        // rounded angle.
        std::vector<SDL_Color> direct = frames[0];
        // For turned and flipped sprites the first frame is no independent reference, so one is
        // drawn with SDL alone. Their targets have whole sizes, so the casts to int lose nothing.
        if (placement.rotation != 0.0 || placement.flip != SDL_FLIP_NONE) {
            const SDL_FRect& target = placement.target;
            const SpriteTexture texture =
                sprites.Texture(item.sprite, static_cast<int>(target.w), static_cast<int>(target.h));
            clear();
            // These settings stay on the texture, which belongs to the library and is shared with
            // the painter, so each is set explicitly instead of trusting what the last draw left.
            SDL_SetTextureColorMod(texture.texture, placement.tint.r, placement.tint.g, placement.tint.b);
            SDL_SetTextureAlphaMod(texture.texture, placement.tint.a);
            SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(canvas.Renderer(), texture.texture, nullptr, &target,
                              TurnedCopies::Rounded(placement.rotation), nullptr, placement.flip);
            SDL_RenderPresent(canvas.Renderer());
            direct = pixels();
        }
        for (size_t at = 0; at < direct.size(); ++at) {
            const SDL_Color a = direct[at];
            const SDL_Color b = frames[2][at];
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // A composite is blended into a texture first and then onto the canvas, and each step
            // rounds to whole channel values. A difference of up to 3 per channel is therefore
            // accepted.
            ASSERT_LE(most, 3) << item.what << " at " << at % 64 << "," << at / 64;
        }
    }
}

} // namespace
