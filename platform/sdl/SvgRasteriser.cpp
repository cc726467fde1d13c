#include "platform/sdl/SvgRasteriser.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace Engine::Sdl {

namespace {

struct Attribute {
    size_t valueStart = 0;
    size_t valueEnd = 0;
};

// The value of a root attribute, quoted either way; empty when absent.
std::optional<Attribute> FindAttribute(const std::string& text, size_t tagStart, size_t tagEnd,
                                       const std::string& name) {
    for (size_t at = text.find(name, tagStart); at != std::string::npos && at < tagEnd;
         at = text.find(name, at + 1)) {
        const size_t equals = at + name.size();
        const bool startsName = at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])) != 0;
        if (!startsName || equals + 1 >= tagEnd || text[equals] != '=' ||
            (text[equals + 1] != '"' && text[equals + 1] != '\'')) {
            continue;
        }
        const size_t end = text.find(text[equals + 1], equals + 2);
        if (end == std::string::npos || end > tagEnd) {
            return std::nullopt;
        }
        return Attribute{equals + 2, end};
    }
    return std::nullopt;
}

std::optional<int> PlainPixels(std::string_view value) {
    if (value.ends_with("px")) {
        value.remove_suffix(2);
    }
    int pixels = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    if (error != std::errc() || end != value.data() + value.size() || pixels <= 0) {
        return std::nullopt;
    }
    return pixels;
}

struct RootTag {
    size_t start = 0;
    size_t end = 0;
};

std::optional<RootTag> FindRoot(const std::string& svgText) {
    const size_t start = svgText.find("<svg");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const size_t end = svgText.find('>', start);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return RootTag{start, end};
}

} // namespace

std::optional<SDL_Point> SvgRasteriser::DeclaredSize(const std::string& svgText) {
    const auto root = FindRoot(svgText);
    if (!root) {
        return std::nullopt;
    }
    const auto width = FindAttribute(svgText, root->start, root->end, "width");
    const auto height = FindAttribute(svgText, root->start, root->end, "height");
    if (!width || !height) {
        return std::nullopt;
    }
    const std::string_view text(svgText);
    const auto pixelWidth = PlainPixels(text.substr(width->valueStart, width->valueEnd - width->valueStart));
    const auto pixelHeight =
        PlainPixels(text.substr(height->valueStart, height->valueEnd - height->valueStart));
    if (!pixelWidth || !pixelHeight) {
        return std::nullopt;
    }
    return SDL_Point{*pixelWidth, *pixelHeight};
}

std::string SvgRasteriser::Resized(const std::string& svgText, int width, int height) {
    const auto root = FindRoot(svgText);
    const auto declared = DeclaredSize(svgText);
    if (!root || !declared || FindAttribute(svgText, root->start, root->end, "preserveAspectRatio")) {
        return {};
    }
    const auto widthValue = FindAttribute(svgText, root->start, root->end, "width");
    const auto heightValue = FindAttribute(svgText, root->start, root->end, "height");
    // Without a viewBox the document's own pixels are its coordinates; with one, it is stretched.
    std::string added = " preserveAspectRatio=\"none\"";
    if (!FindAttribute(svgText, root->start, root->end, "viewBox")) {
        added += " viewBox=\"0 0 " + std::to_string(declared->x) + " " + std::to_string(declared->y) + "\"";
    }
    // Replaced from the back so the earlier positions stay valid.
    std::string resized = svgText;
    resized.insert(root->end, added);
    const bool widthIsLater = widthValue->valueStart > heightValue->valueStart;
    const Attribute later = widthIsLater ? *widthValue : *heightValue;
    const Attribute earlier = widthIsLater ? *heightValue : *widthValue;
    resized.replace(later.valueStart, later.valueEnd - later.valueStart,
                    std::to_string(widthIsLater ? width : height));
    resized.replace(earlier.valueStart, earlier.valueEnd - earlier.valueStart,
                    std::to_string(widthIsLater ? height : width));
    return resized;
}

SurfacePointer SvgRasteriser::Rasterise(const std::string& svgText, int width, int height) {
    const std::string resized = Resized(svgText, width, height);
    const std::string& document = resized.empty() ? svgText : resized;
    SDL_RWops* source = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SurfacePointer surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    return surface;
}

bool SvgRasteriser::IsOpaque(SDL_Surface& surface) {
    const Uint32 alpha = surface.format->Amask;
    if (alpha == 0 || surface.format->BytesPerPixel != 4) {
        return alpha == 0;
    }
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        if (!std::all_of(row, row + surface.w, [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; })) {
            return false;
        }
    }
    return true;
}

} // namespace Engine::Sdl
