// svg_preview: rasterise SVG sprites with SDL_image into a PNG, alone or composed into a scene.
//
//   svg_preview OUT.png SPRITE.svg                       one sprite at its own size (100 px per unit)
//   svg_preview OUT.png [options] ITEM...                a composition in world units
//
// ITEM is  file.svg[@x,y[,scale[,degrees[,flipx]]]]  where x, y (world units, y up) place the centre of
// the sprite, as the game's sprite renderer does; scale multiplies the sprite's own size; degrees turn
// it anticlockwise about its centre; flipx 1 mirrors it.  Items are drawn in order, later on top.
// A text item,  text=WORDS@x,y,size,RRGGBB  draws WORDS centred at x, y with a font size in world units
// (DejaVu Sans Bold, or the font file named by SVG_PREVIEW_FONT), to check where labels fit.
//
// Options:
//   --view X0 Y0 X1 Y1   world rectangle shown (default: the single sprite, or -5 -5 5 5)
//   --ppu N              pixels per world unit of the output (default 100)
//   --bg RRGGBB[AA]      background colour (default transparent)
//   --grid               draw a faint line every world unit and stronger axes through 0
//
// Run with SDL_VIDEODRIVER=dummy on machines without a display.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float SVG_PIXELS_PER_UNIT = 100.0f;

struct Item {
    std::string path;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float degrees = 0.0f;
    bool flipX = false;
    std::optional<std::string> text;
    SDL_Color colour{0, 0, 0, 255};
};

struct Options {
    std::string output;
    std::vector<Item> items;
    std::optional<SDL_FRect> view; // x0, y0 as x/y; x1, y1 as w/h until resolved
    float pixelsPerUnit = 100.0f;
    SDL_Color background{0, 0, 0, 0};
    bool grid = false;
};

bool ParseColour(const std::string& text, SDL_Color& colour) {
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    if (text.size() == 6) {
        colour = {Uint8(value >> 16), Uint8(value >> 8), Uint8(value), 255};
    } else {
        colour = {Uint8(value >> 24), Uint8(value >> 16), Uint8(value >> 8), Uint8(value)};
    }
    return true;
}

// Fields after '@', separated by commas; absent ones keep their defaults.
std::vector<float> ParseNumbers(const std::string& text, std::vector<float> values) {
    std::size_t start = 0;
    for (float& value : values) {
        const auto comma = text.find(',', start);
        value = std::strtof(text.substr(start, comma - start).c_str(), nullptr);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return values;
}

Item ParseItem(const std::string& text) {
    Item item;
    const auto at = text.rfind('@');
    item.path = text.substr(0, at);
    std::string fields = at == std::string::npos ? "" : text.substr(at + 1);
    if (item.path.rfind("text=", 0) == 0) {
        // text=WORDS@x,y,size,RRGGBB: the colour is the last field and is not a number.
        item.text = item.path.substr(5);
        const auto lastComma = fields.rfind(',');
        if (lastComma != std::string::npos && ParseColour(fields.substr(lastComma + 1), item.colour)) {
            fields.resize(lastComma);
        }
        const std::vector<float> values = ParseNumbers(fields, {0.0f, 0.0f, 0.2f});
        item.x = values[0];
        item.y = values[1];
        item.scale = values[2];
        return item;
    }
    if (fields.empty()) {
        return item;
    }
    const std::vector<float> values = ParseNumbers(fields, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
    item.x = values[0];
    item.y = values[1];
    item.scale = values[2];
    item.degrees = values[3];
    item.flipX = values[4] != 0.0f;
    return item;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    if (argc < 3) {
        return std::nullopt;
    }
    Options options;
    options.output = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--view" && i + 4 < argc) {
            const float x0 = std::strtof(argv[i + 1], nullptr);
            const float y0 = std::strtof(argv[i + 2], nullptr);
            const float x1 = std::strtof(argv[i + 3], nullptr);
            const float y1 = std::strtof(argv[i + 4], nullptr);
            options.view = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
            i += 4;
        } else if (arg == "--ppu" && i + 1 < argc) {
            options.pixelsPerUnit = std::strtof(argv[++i], nullptr);
        } else if (arg == "--bg" && i + 1 < argc) {
            if (!ParseColour(argv[++i], options.background)) {
                std::fprintf(stderr, "svg_preview: bad colour %s\n", argv[i]);
                return std::nullopt;
            }
        } else if (arg == "--grid") {
            options.grid = true;
        } else {
            options.items.push_back(ParseItem(arg));
        }
    }
    if (options.items.empty() || options.pixelsPerUnit <= 0.0f) {
        return std::nullopt;
    }
    return options;
}

// The sprite at its authored size, which fixes its size in world units.
bool NaturalSize(const std::string& path, int& width, int& height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, 0, 0);
    SDL_RWclose(file);
    if (surface == nullptr) {
        return false;
    }
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    return true;
}

SDL_Surface* Rasterise(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
    SDL_RWclose(file);
    return surface;
}

void DrawGrid(SDL_Renderer* renderer, const SDL_FRect& view, float ppu, int width, int height) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (int x = int(std::ceil(view.x)); x <= int(std::floor(view.x + view.w)); ++x) {
        const int px = int(std::lround((float(x) - view.x) * ppu));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, x == 0 ? 160 : 50);
        SDL_RenderDrawLine(renderer, px, 0, px, height);
    }
    for (int y = int(std::ceil(view.y)); y <= int(std::floor(view.y + view.h)); ++y) {
        const int py = int(std::lround((view.y + view.h - float(y)) * ppu));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, y == 0 ? 160 : 50);
        SDL_RenderDrawLine(renderer, 0, py, width, py);
    }
}

void DrawText(SDL_Renderer* renderer, const Item& item, const SDL_FRect& view, float ppu) {
    const char* fontPath = std::getenv("SVG_PREVIEW_FONT");
    TTF_Font* font =
        TTF_OpenFont(fontPath ? fontPath : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                     std::max(1, int(std::lround(item.scale * ppu))));
    SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, item.text->c_str(), item.colour) : nullptr;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (texture != nullptr) {
        const float w = float(surface->w);
        const float h = float(surface->h);
        const SDL_FRect target{(item.x - view.x) * ppu - w / 2, (view.y + view.h - item.y) * ppu - h / 2, w,
                               h};
        SDL_RenderCopyExF(renderer, texture, nullptr, &target, -item.degrees, nullptr, SDL_FLIP_NONE);
        SDL_DestroyTexture(texture);
    } else {
        std::fprintf(stderr, "svg_preview: cannot draw text %s: %s\n", item.text->c_str(), TTF_GetError());
    }
    SDL_FreeSurface(surface);
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
}

int Compose(const Options& options) {
    std::vector<SDL_FPoint> sizes; // world units
    for (const Item& item : options.items) {
        if (item.text) {
            sizes.push_back({0.0f, 0.0f});
            continue;
        }
        int w = 0;
        int h = 0;
        if (!NaturalSize(item.path, w, h)) {
            std::fprintf(stderr, "svg_preview: cannot load %s: %s\n", item.path.c_str(), IMG_GetError());
            return 1;
        }
        sizes.push_back({float(w) / SVG_PIXELS_PER_UNIT, float(h) / SVG_PIXELS_PER_UNIT});
    }
    SDL_FRect view{-5.0f, -5.0f, 10.0f, 10.0f};
    if (options.view) {
        view = *options.view;
    } else if (options.items.size() == 1) {
        const Item& only = options.items.front();
        const float w = sizes.front().x * only.scale;
        const float h = sizes.front().y * only.scale;
        view = {only.x - w / 2, only.y - h / 2, w, h};
    }
    const float ppu = options.pixelsPerUnit;
    const int width = std::max(1, int(std::lround(view.w * ppu)));
    const int height = std::max(1, int(std::lround(view.h * ppu)));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "svg_preview: no canvas: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_Color bg = options.background;
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer);
    if (options.grid) {
        DrawGrid(renderer, view, ppu, width, height);
    }
    for (std::size_t i = 0; i < options.items.size(); ++i) {
        const Item& item = options.items[i];
        if (item.text) {
            DrawText(renderer, item, view, ppu);
            continue;
        }
        const float w = sizes[i].x * std::fabs(item.scale) * ppu;
        const float h = sizes[i].y * std::fabs(item.scale) * ppu;
        SDL_Surface* sprite =
            Rasterise(item.path, std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))));
        SDL_Texture* texture = sprite ? SDL_CreateTextureFromSurface(renderer, sprite) : nullptr;
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            const SDL_FRect target{(item.x - view.x) * ppu - w / 2, (view.y + view.h - item.y) * ppu - h / 2,
                                   w, h};
            SDL_RenderCopyExF(renderer, texture, nullptr, &target, -item.degrees, nullptr,
                              item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            SDL_DestroyTexture(texture);
        } else {
            std::fprintf(stderr, "svg_preview: cannot draw %s\n", item.path.c_str());
        }
        SDL_FreeSurface(sprite);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    const int saved = IMG_SavePNG(canvas, options.output.c_str());
    SDL_FreeSurface(canvas);
    if (saved != 0) {
        std::fprintf(stderr, "svg_preview: cannot write %s: %s\n", options.output.c_str(), IMG_GetError());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: svg_preview OUT.png [--view X0 Y0 X1 Y1] [--ppu N] [--bg RRGGBB[AA]] "
                     "[--grid] file.svg[@x,y[,scale[,degrees[,flipx]]]]... text=WORDS@x,y,size,RRGGBB...\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "svg_preview: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    const int result = Compose(*options);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return result;
}
