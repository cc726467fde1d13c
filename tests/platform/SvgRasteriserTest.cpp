/*
 * Checks how SVG documents are read and turned into pixels, through three static functions of
 * SvgRasteriser: one reads the size the root declares, one tells whether a document is a single
 * flat colour, and one draws it at a requested size. The first two are run over tables of
 * documents in which an empty optional means that the document must be refused. The last test
 * joins two of them: the colour reported for a flat document has to be found in each pixel of its
 * drawn surface.
 */
#include "platform/sdl/SvgRasteriser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace Engine::Sdl;

TEST(SvgRasteriserTest, ReadsTheSizeTheRootDeclaresInPlainPixelsOnly) {
    struct Case {
        const char* document;
        std::optional<SDL_Point> expected;
    };
    // Either kind of quote, a px suffix, an XML declaration and line breaks inside the tag are
    // accepted; other units, fractions, zero and a missing side are not. The stroke-width case
    // must give 20 and not 3, so the attribute name has to match as a whole. The height on the
    // inner rect must not stand in for one the root lacks.
    for (const Case& item : {
             Case{"<svg width=\"110\" height=\"60\" viewBox=\"0 0 110 60\">", SDL_Point{110, 60}},
             Case{"<svg height='60px' width='110px'>", SDL_Point{110, 60}},
             Case{"<?xml version='1.0'?>\n<svg\n  width='8'\n  height='9'>", SDL_Point{8, 9}},
             Case{"<svg stroke-width='3' width='20' height='10'>", SDL_Point{20, 10}},
             Case{"<svg width='10em' height='60'>", std::nullopt},
             Case{"<svg width='12.5' height='60'>", std::nullopt},
             Case{"<svg width='0' height='60'>", std::nullopt},
             Case{"<svg viewBox='0 0 10 10'>", std::nullopt},
             Case{"<svg width='10'><rect height='60'/>", std::nullopt},
             Case{"<html width='10' height='10'>", std::nullopt},
         }) {
        const auto size = SvgRasteriser::DeclaredSize(item.document);
        // Stops the test at the first disagreement, so inside the branch below both optionals are
        // known to hold a value.
        ASSERT_EQ(size.has_value(), item.expected.has_value()) << item.document;
        if (size) {
            EXPECT_EQ(size->x, item.expected->x) << item.document;
            EXPECT_EQ(size->y, item.expected->y) << item.document;
        }
    }
}

TEST(SvgRasteriserTest, ADocumentWhoseSizeCannotBeRewrittenComesOutAtItsOwnProportions) {
    const std::string document = "<svg xmlns='http://www.w3.org/2000/svg' width='10em' height='5em' "
                                 "viewBox='0 0 100 50'><rect width='100' height='50' fill='#ff0000'/></svg>";
    // A width of 10em is one the size reader refuses, as the table above shows. The request is
    // square, yet the surface has to keep the 2 to 1 shape of the view box: 200 by 100 would pass,
    // 200 by 200 would not.
    SurfacePointer surface = SvgRasteriser::Rasterise(document, 200, 200);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 2 * surface->h);
}

// Wraps a rectangle in a root of 16 by 8 whose view box has the same size. The comment and the
// white space around the shape have to be ignored by the flatness check, while whatever is passed
// as extra lands beside the rectangle, inside the root.
std::string Band(const std::string& rect, const std::string& extra = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8' viewBox='0 0 16 8'>\n"
           "  <!-- a comment -->\n  " +
           rect + extra + "\n</svg>\n";
}

TEST(SvgRasteriserTest, OnlyASingleRectangleCoveringTheWholeViewIsFlat) {
    struct Case {
        std::string document;
        std::optional<SDL_Color> expected;
    };
    // The expected colour follows from the attributes: 10, 2A and 43 in hexadecimal are 16, 42 and
    // 67, and an opacity of 0.6 times 255 is 153.
    const std::string full = "<rect x='0' y='0' width='16' height='8' fill='#102A43' fill-opacity='0.6'/>";
    // The refused documents mostly differ from a flat one in a single respect. The circle of
    // radius 40 does cover the view, whose farthest corner is about 18 away, but it is no
    // rectangle. With a view box starting at -8 the rectangle covers only the right half, and the
    // last document lacks its closing tag.
    for (const Case& item : {
             Case{Band(full), SDL_Color{16, 42, 67, 153}},
             Case{Band("<rect width=\"16\" height=\"8\" fill=\"#FF8000\"/>"), SDL_Color{255, 128, 0, 255}},
             Case{Band(full, "<rect width='1' height='1' fill='#FFFFFF'/>"), std::nullopt},
             Case{Band("<rect x='1' y='0' width='16' height='8' fill='#102A43'/>"), std::nullopt},
             Case{Band("<rect width='15' height='8' fill='#102A43'/>"), std::nullopt},
             Case{Band("<rect width='16' height='8' fill='#102A43' stroke='#FFFFFF'/>"), std::nullopt},
             Case{Band("<rect width='16' height='8' fill='#102A43' rx='2'/>"), std::nullopt},
             Case{Band("<rect width='16' height='8' fill='#102A43' transform='rotate(10)'/>"), std::nullopt},
             Case{Band("<rect width='16' height='8' fill='url(#shade)'/>"), std::nullopt},
             Case{Band("<g><rect width='16' height='8' fill='#102A43'/></g>"), std::nullopt},
             Case{Band("<circle r='40' fill='#102A43'/>"), std::nullopt},
             Case{Band(full, "text"), std::nullopt},
             Case{"<svg width='16' height='8' viewBox='0 0 16 8' data-slice='2'>" + full + "</svg>",
                  std::nullopt},
             Case{"<svg width='16' height='8' viewBox='-8 0 16 8'>" + full + "</svg>", std::nullopt},
             Case{"<svg width='16' height='8' viewBox='0 0 16 8'>" + full, std::nullopt},
         }) {
        const auto colour = SvgRasteriser::FlatColour(item.document);
        ASSERT_EQ(colour.has_value(), item.expected.has_value()) << item.document;
        if (colour) {
            // The rasteriser's own colour: it rounds through premultiplied alpha.
            EXPECT_NEAR(colour->r, item.expected->r, 1) << item.document;
            // Green shows the rounding: 42 times 153/255 is 25.2, kept as 25, and dividing that by
            // the same factor gives 41.7. Alpha is not scaled this way, so it is compared exactly.
            EXPECT_NEAR(colour->g, item.expected->g, 1) << item.document;
            EXPECT_NEAR(colour->b, item.expected->b, 1) << item.document;
            EXPECT_EQ(colour->a, item.expected->a) << item.document;
        }
    }
}

// A flat sprite is drawn as a fill of its colour instead of its pixels: they must be that colour at
// whatever size it is drawn, to its very edges.
TEST(SvgRasteriserTest, AFlatDocumentIsItsColourEverywhereAtEverySize) {
    const std::string document =
        Band("<rect x='0' y='0' width='16' height='8' fill='#102A43' fill-opacity='0.6'/>");
    const auto colour = SvgRasteriser::FlatColour(document);
    ASSERT_TRUE(colour.has_value());
    // None of these sizes has the document's 2 to 1 shape, so bare strips left by keeping its
    // proportions would be counted as differing pixels.
    for (const SDL_Point size : {SDL_Point{1, 1}, SDL_Point{3, 97}, SDL_Point{540, 960},
                                 SDL_Point{1080, 1920}, SDL_Point{1441, 1079}, SDL_Point{2160, 3840}}) {
        const SurfacePointer surface = SvgRasteriser::Rasterise(document, size.x, size.y);
        ASSERT_TRUE(surface);
        // The loop below reads each pixel as one Uint32, which holds only for a format of four
        // bytes.
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        int differing = 0;
        for (int y = 0; y < surface->h; ++y) {
            // The pitch is a row's length in bytes and may include padding, so the row is found on
            // a byte pointer and cast only afterwards.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                SDL_Color pixel;
                SDL_GetRGBA(row[x], surface->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
                // No tolerance here, unlike in the table test: the colour comes from FlatColour
                // and so already carries the rasteriser's rounding. Differences are summed so that
                // a failure gives one message per size rather than one for each of up to eight
                // million pixels.
                differing += pixel.r != colour->r || pixel.g != colour->g || pixel.b != colour->b ||
                             pixel.a != colour->a;
            }
        }
        EXPECT_EQ(differing, 0) << size.x << "x" << size.y;
    }
}

} // namespace
