#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Sdl;

const std::filesystem::path FONTS = "/usr/share/fonts/truetype/dejavu";

class TextRendererTest : public ::testing::Test {
protected:
    SoftwareCanvas canvas{400, 100};
    FontLibrary fonts{FONTS};
    TextRenderer text{canvas.Renderer(), fonts};
};

DrawRuns Plain(const std::string& words) {
    return {{words, {0, 0, 0, 255}, false}};
}

TEST(FontLibraryTest, MissingFontFolderNamesTheSettingAndThePath) {
    TestSupport::TempDirectory empty;
    try {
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
    const SDL_Point twoLines = text.Measure(Plain("Quib\n314"), {20});
    EXPECT_GT(regular.x, 40);
    EXPECT_GT(bold.x, regular.x);
    EXPECT_EQ(twoLines.y, 2 * regular.y);
    EXPECT_LT(twoLines.x, regular.x);
    EXPECT_EQ(text.Measure(Plain(""), {20}).x, 0);
}

TEST_F(TextRendererTest, WrapsBetweenWordsAndKeepsALongWordWhole) {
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
    EXPECT_EQ(text.Render(Plain("3.14159"), {24}).texture, first.texture);
    EXPECT_NE(text.Render(Plain("3.14159"), {25}).texture, first.texture);
    EXPECT_EQ(text.CachedTextureCount(), 2u);
    for (int frame = 0; frame < 40; ++frame) {
        text.Render(Plain("2.71828"), {24});
        text.EndFrame();
    }
    EXPECT_EQ(text.CachedTextureCount(), 1u);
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
    SDL_RenderPresent(canvas.Renderer());

    int red = 0;
    int blue = 0;
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            const SDL_Color pixel = canvas.PixelAt(x, y);
            const bool left = x < block.width / 2;
            red += left && pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
            blue += !left && pixel.b > 200 && pixel.r < 60 && pixel.g < 60;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

} // namespace
