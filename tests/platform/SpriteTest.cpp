#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/SpritePainter.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace Engine::Sdl;

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Box(int width, int height, const std::string& fill, const std::string& extra = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "' " + extra + "><rect width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "' fill='" + fill + "'/></svg>";
}

class SpriteTest : public ::testing::Test {
protected:
    TestSupport::TempDirectory folder;
    SoftwareCanvas canvas{64, 64};
};

TEST_F(SpriteTest, FindsSpritesByFileNameInAnySubfolder) {
    WriteFile(folder.Path() / "world/deep/cloud.svg", Box(100, 50, "#ffffff"));
    SpriteCatalog sprites(folder.Path());
    ASSERT_TRUE(sprites.Has("cloud"));
    EXPECT_EQ(sprites.NaturalSize("cloud")->x, 100);
    EXPECT_EQ(sprites.NaturalSize("cloud")->y, 50);
}

TEST_F(SpriteTest, RasterisesAtTheAxisThatNeedsMostPixelsKeepingTheAspect) {
    WriteFile(folder.Path() / "bar.svg", Box(100, 50, "#ff0000"));
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case& item :
         {Case{200, 100, 200, 100}, Case{400, 50, 400, 200}, Case{10, 60, 120, 60}, Case{1, 1, 2, 1}}) {
        const SpriteTexture texture = sprites.Texture("bar", item.width, item.height);
        ASSERT_NE(texture.texture, nullptr);
        // The longer side is exact (tiles meet on it); the other may round by a pixel.
        EXPECT_EQ(texture.width, item.expectedWidth) << item.width << "x" << item.height;
        EXPECT_NEAR(texture.height, item.expectedHeight, 1) << item.width << "x" << item.height;
    }
}

TEST_F(SpriteTest, ReusesARasterisationAndKeepsOnlyAFewSizesPerSprite) {
    WriteFile(folder.Path() / "bar.svg", Box(100, 50, "#ff0000"));
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    SDL_Texture* first = sprites.Texture("bar", 80, 40).texture;
    EXPECT_EQ(sprites.Texture("bar", 80, 40).texture, first);
    // A little smaller is drawn from the same texture; larger, or much smaller, needs its own.
    EXPECT_EQ(sprites.Texture("bar", 76, 38).texture, first);
    EXPECT_NE(sprites.Texture("bar", 82, 41).texture, first);
    EXPECT_NE(sprites.Texture("bar", 60, 30).texture, first);
    EXPECT_EQ(sprites.CachedTextureCount(), 3u);
    for (int width = 10; width < 300; width += 10) {
        ASSERT_NE(sprites.Texture("bar", width, width / 2).texture, nullptr);
    }
    EXPECT_LE(sprites.CachedTextureCount(), 6u);
}

TEST_F(SpriteTest, MissingOrBrokenSpriteIsLoggedOnceAndDrawsNothing) {
    WriteFile(folder.Path() / "broken.svg", "this is not a picture");
    SpriteCatalog catalog(folder.Path());
    SpriteLibrary sprites(canvas.Renderer(), catalog);
    TestSupport::LogCapture log;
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
    const SpriteTexture texture = sprites.Texture("green", 100, 100);
    ASSERT_NE(texture.texture, nullptr);
    EXPECT_EQ(texture.width, 8);
    EXPECT_EQ(texture.height, 4);
}

TEST_F(SpriteTest, PainterFillsTheTargetAndSlicedCornersStayRound) {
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
        SpriteLibrary sprites(canvas.Renderer(), catalog);
        SpritePainter painter(canvas.Renderer(), sprites);
        SDL_RenderClear(canvas.Renderer());
        const float height = static_cast<float>(width) / 3.0f;
        painter.Draw("strip", {{0.0f, 0.0f, static_cast<float>(width), height}});
        painter.Draw("strip", {{static_cast<float>(width), 0.0f, static_cast<float>(width), height}});
        SDL_RenderPresent(canvas.Renderer());
        EXPECT_GT(canvas.PixelAt(width - 1, 2).r, 240) << "tile width " << width;
        EXPECT_LT(canvas.PixelAt(width - 1, 2).b, 16) << "tile width " << width;
    }
}

} // namespace
