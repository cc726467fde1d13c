/*
 * Checks the cache of pictures that are kept already turned, so that drawing the same angle again
 * needs no new copy. Draw takes an owner, under which copies are kept, and the texture to copy
 * from; the angle is rounded to a step first, and EndFrame closes each frame. The tests compare
 * the result with SDL turning the texture itself, then look at the number and the total pixels of
 * the copies through Composites. They also cover what Draw leaves behind in the texture and what
 * Forget removes.
 */
#include "platform/sdl/TurnedCopies.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace Engine::Sdl;

// A 24x12 picture: opaque red on the left half, half-transparent green on the right.
TexturePointer TwoHalves(SDL_Renderer* renderer) {
    // The halves differ in colour and in alpha, so a wrong flip, a half turn too many or a lost
    // transparency each change the picture.
    SurfacePointer picture(SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888));
    const SDL_Rect left{0, 0, 12, 12};
    const SDL_Rect right{12, 0, 12, 12};
    SDL_FillRect(picture.get(), &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_FillRect(picture.get(), &right, SDL_MapRGBA(picture->format, 0, 255, 0, 128));
    TexturePointer texture(SDL_CreateTextureFromSurface(renderer, picture.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

class TurnedCopiesTest : public ::testing::Test {
protected:
    // Clears to opaque blue, runs the drawing and returns the pixels row by row, so the pixel at
    // x, y has index y * 64 + x.
    std::vector<SDL_Color> Drawn(const std::function<void()>& draw) {
        SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
        SDL_RenderClear(canvas.Renderer());
        draw();
        SDL_RenderPresent(canvas.Renderer());
        std::vector<SDL_Color> pixels;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                pixels.push_back(canvas.PixelAt(x, y));
            }
        }
        return pixels;
    }

    // The texture and the copies are made with the canvas's renderer, so the canvas comes first
    // and is destroyed last.
    SoftwareCanvas canvas{64, 64};
    TexturePointer texture = TwoHalves(canvas.Renderer());
    TurnedCopies turned{canvas.Renderer()};
};

TEST_F(TurnedCopiesTest, ATurnedCopyLooksLikeSdlTurningTheTextureAtTheRoundedAngle) {
    struct Case {
        double degrees;
        SDL_RendererFlip flip;
        SDL_Color tint;
        SDL_FRect target;
    };
    // The cases take in a negative angle, one beyond a full turn with a tint and a target running
    // over the left and bottom edges, and a half turn, with each kind of flip used once.
    for (const Case& item : {Case{30.0, SDL_FLIP_NONE, {255, 255, 255, 255}, {20, 26, 24, 12}},
                             Case{-44.8, SDL_FLIP_NONE, {255, 255, 255, 255}, {20, 26, 24, 12}},
                             Case{390.2, SDL_FLIP_HORIZONTAL, {120, 255, 200, 160}, {-6, 50, 24, 12}},
                             Case{180.0, SDL_FLIP_VERTICAL, {255, 255, 255, 255}, {30, 10, 24, 12}}}) {
        // Drawn before the direct version, which changes the colour and alpha of the same texture.
        const auto fromCopy = Drawn([&] {
            turned.Draw(texture.get(), texture.get(), nullptr, item.target, item.degrees, item.flip,
                        item.tint);
        });
        const auto direct = Drawn([&] {
            SDL_SetTextureColorMod(texture.get(), item.tint.r, item.tint.g, item.tint.b);
            SDL_SetTextureAlphaMod(texture.get(), item.tint.a);
            SDL_RenderCopyExF(canvas.Renderer(), texture.get(), nullptr, &item.target,
                              TurnedCopies::Rounded(item.degrees), nullptr, item.flip);
            // The next case uses this texture again, so the tint has to be taken off.
            SDL_SetTextureColorMod(texture.get(), 255, 255, 255);
            SDL_SetTextureAlphaMod(texture.get(), 255);
        });
        for (size_t at = 0; at < direct.size(); ++at) {
            const SDL_Color a = direct[at];
            const SDL_Color b = fromCopy[at];
            // The largest difference over the three colour channels. Up to 3 of 255 is allowed for
            // rounding, which is too little for a shifted edge between red, green and blue to slip
            // through.
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            ASSERT_LE(most, 3) << item.degrees << " degrees at " << at % 64 << "," << at / 64;
        }
    }
}

TEST_F(TurnedCopiesTest, DrawingLeavesTheTexturesOwnSettingsAsTheyWere) {
    // These values differ from the tint passed to Draw, so a tint left on the texture would show.
    // The variables read below also start at other values than the expected ones.
    SDL_SetTextureColorMod(texture.get(), 10, 20, 30);
    SDL_SetTextureAlphaMod(texture.get(), 40);
    turned.Draw(texture.get(), texture.get(), nullptr, {20, 26, 24, 12}, 12.0, SDL_FLIP_NONE,
                {255, 255, 255, 255});
    Uint8 red = 0, green = 0, blue = 0, alpha = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(texture.get(), &red, &green, &blue);
    SDL_GetTextureAlphaMod(texture.get(), &alpha);
    SDL_GetTextureBlendMode(texture.get(), &mode);
    EXPECT_EQ((std::vector<int>{red, green, blue, alpha}), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

// A limb swinging back and forth every stride: once each angle has its copy, later strides make none.
TEST_F(TurnedCopiesTest, ASwingDrawnAgainMakesNoNewCopiesAndAnglesWithinAStepShareOne) {
    const auto swing = [this](double offset) {
        for (int frame = 0; frame < 24; ++frame) {
            // Distances of 0 to 12 from the middle frame give 13 angles, about 6.7 degrees apart.
            // The one at 40 degrees comes up once in 24 frames, so copies have to outlive the
            // frames in between that do not use them.
            const double degrees = -40.0 + 80.0 * std::abs(frame - 12) / 12.0 + offset;
            turned.Draw(texture.get(), texture.get(), nullptr, {20, 26, 24, 12}, degrees, SDL_FLIP_NONE,
                        {255, 255, 255, 255});
            turned.EndFrame();
        }
    };
    swing(0.0);
    const size_t made = turned.Composites().Count();
    EXPECT_EQ(made, 13u);
    swing(0.0);
    // A shift of 0.05 degrees must round to the same steps as the first swing and so find the
    // copies already there.
    swing(0.05);
    EXPECT_EQ(turned.Composites().Count(), made);
}

TEST_F(TurnedCopiesTest, EveryAngleOfABigPictureStaysWithinAFewScreens) {
    // The texture is never filled, as only the sizes of its copies matter here.
    TexturePointer big(
        SDL_CreateTexture(canvas.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 60, 60));
    const size_t screen = static_cast<size_t>(canvas.Width()) * static_cast<size_t>(canvas.Height());
    size_t most = 0;
    // Each step is an angle of its own, so no copy can be reused and the cache has to drop old
    // ones. The peak is taken after each frame, because the final total alone could hide an
    // earlier excess.
    for (int step = 0; step < 360; ++step) {
        turned.Draw(big.get(), big.get(), nullptr, {2, 2, 60, 60}, step * TurnedCopies::TURN_STEP,
                    SDL_FLIP_NONE, {255, 255, 255, 255});
        turned.EndFrame();
        most = std::max(most, turned.Composites().Pixels());
    }
    // A copy of at most 89x89 pixels (the turned square's bounds and its edges) over the budget.
    EXPECT_LE(most, 6 * screen + 89 * 89);
    // Keeping to the budget by dropping everything would pass the check above, so more than one
    // copy has to survive.
    EXPECT_GT(turned.Composites().Count(), 1u);
}

TEST_F(TurnedCopiesTest, AForgottenOwnersCopiesAreMadeAgainFromItsNewPicture) {
    const SDL_FRect target{20, 26, 24, 12};
    turned.Draw(texture.get(), texture.get(), nullptr, target, 20.0, SDL_FLIP_NONE, {255, 255, 255, 255});
    // Another picture under the same owner, as when a freed texture's address comes back.
    SDL_SetRenderTarget(canvas.Renderer(), nullptr);
    TexturePointer white(
        SDL_CreateTexture(canvas.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 24, 12));
    // Clearing with the white texture as target fills it. The target is set back to the canvas
    // afterwards, or later drawing would land in this texture.
    SDL_SetRenderTarget(canvas.Renderer(), white.get());
    SDL_SetRenderDrawColor(canvas.Renderer(), 255, 255, 255, 255);
    SDL_RenderClear(canvas.Renderer());
    SDL_SetRenderTarget(canvas.Renderer(), nullptr);
    turned.Forget(texture.get());
    EXPECT_EQ(turned.Composites().Count(), 0u);
    const auto pixels = Drawn([&] {
        // The owner is the same as before and only the source is new. A copy left from the first
        // picture would be found under that owner and show red or green instead of white.
        turned.Draw(texture.get(), white.get(), nullptr, target, 20.0, SDL_FLIP_NONE, {255, 255, 255, 255});
    });
    // The target's centre is 20 + 12 across and 26 + 6 down, so 32, 32. Turning about the centre
    // leaves that point covered at any angle.
    const SDL_Color middle = pixels[32 * 64 + 32];
    EXPECT_EQ((std::vector<int>{middle.r, middle.g, middle.b}), (std::vector<int>{255, 255, 255}));
}

} // namespace
