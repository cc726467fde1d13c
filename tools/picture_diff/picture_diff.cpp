// picture_diff BEFORE.png AFTER.png [DIFF.png]: how many pixels differ, by how much at most and where;
// DIFF.png shows each pixel's largest channel difference, eight times brighter. Exit code 0 when the
// pictures are the same, 1 when they differ, 2 when they cannot be compared.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Load(const char* file) {
    Surface loaded(IMG_Load(file));
    if (!loaded) {
        std::fprintf(stderr, "picture_diff: cannot read %s: %s\n", file, IMG_GetError());
        return nullptr;
    }
    // Both pictures end up with four bytes a pixel, whatever their files held, because Pixel steps
    // by 4 and main compares byte by byte. The surface as loaded is freed on return.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

Uint8* Pixel(const SDL_Surface& surface, int x, int y) {
    // Rows lie pitch bytes apart, which can be more than 4 * width, so y must go through pitch.
    // Widening y first keeps the product out of int range trouble.
    return static_cast<Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch + 4 * x;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: picture_diff BEFORE.png AFTER.png [DIFF.png]\n");
        return 2;
    }
    const Surface before = Load(argv[1]);
    const Surface after = Load(argv[2]);
    if (!before || !after) {
        return 2;
    }
    // Past this check one pair of loop bounds fits both pictures; without it, a smaller second
    // picture would be read beyond its end.
    if (before->w != after->w || before->h != after->h) {
        std::printf("%s: %dx%d, not %dx%d\n", argv[2], after->w, after->h, before->w, before->h);
        return 2;
    }
    Surface shown(argc > 3
                      ? SDL_CreateRGBSurfaceWithFormat(0, before->w, before->h, 32, SDL_PIXELFORMAT_ABGR8888)
                      : nullptr);
    long differing = 0;
    long clearly = 0;
    int largest = 0;
    // Holds two corners, not a size: w and h are the largest x and y. It starts inside out so that
    // the first differing pixel sets all four: for 100x50, {100, 50, -1, -1} and pixel 7,3 give
    // {7, 3, 7, 3}.
    SDL_Rect box{before->w, before->h, -1, -1};
    for (int y = 0; y < before->h; ++y) {
        for (int x = 0; x < before->w; ++x) {
            const Uint8* a = Pixel(*before, x, y);
            const Uint8* b = Pixel(*after, x, y);
            int most = 0;
            for (int channel = 0; channel < 4; ++channel) {
                most = std::max(most, std::abs(a[channel] - b[channel]));
            }
            if (shown) {
                Uint8* out = Pixel(*shown, x, y);
                // A difference of 5 becomes 40; from 32 on the result stays 255, where the bare
                // cast would wrap 256 to 0.
                const auto bright = static_cast<Uint8>(std::min(255, most * 8));
                out[0] = out[1] = out[2] = bright;
                out[3] = 255;
            }
            // Equal pixels leave only now, after their opaque black has gone into the difference
            // picture.
            if (most == 0) {
                continue;
            }
            ++differing;
            clearly += most > 8 ? 1 : 0;
            largest = std::max(largest, most);
            box = {std::min(box.x, x), std::min(box.y, y), std::max(box.w, x), std::max(box.h, y)};
        }
    }
    // A failed write is reported, but the exit code still tells only how the comparison went.
    if (shown && IMG_SavePNG(shown.get(), argv[3]) != 0) {
        std::fprintf(stderr, "picture_diff: cannot write %s: %s\n", argv[3], IMG_GetError());
    }
    const long total = static_cast<long>(before->w) * before->h;
    std::printf("%s: %ld of %ld pixels differ (%.2f%%), %ld by more than 8 of 255, at most %d", argv[2],
                differing, total, 100.0 * static_cast<double>(differing) / static_cast<double>(total),
                clearly, largest);
    if (differing > 0) {
        std::printf(", within %d,%d-%d,%d", box.x, box.y, box.w, box.h);
    }
    std::printf("\n");
    return differing > 0 ? 1 : 0;
}
