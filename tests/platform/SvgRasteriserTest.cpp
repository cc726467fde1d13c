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
    SurfacePointer surface = SvgRasteriser::Rasterise(document, 200, 200);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 2 * surface->h);
}

} // namespace
