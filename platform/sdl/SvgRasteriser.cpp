/*
 * Gets an SVG document to an exact pixel size by rewriting its root tag as text and handing the
 * result to SDL_image. Small scanners find the root, its attributes and their values, and return
 * empty for what they do not recognise. An unrecognised root size means the document goes to the
 * loader unchanged. FlatColour first judges from the tags alone whether the document is one full
 * rectangle, then rasterises it by the same route as other documents and compares the pixels, so
 * text and picture must both agree.
 */
#include "platform/sdl/SvgRasteriser.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace Engine::Sdl {

namespace {

// Positions count from the start of the whole document, not of the tag, so they can be used
// directly to cut out or replace the value. The quotes lie just outside them.
struct Attribute {
    size_t valueStart = 0;
    size_t valueEnd = 0;
};

// The value of a root attribute, quoted either way; empty when absent.
std::optional<Attribute> FindAttribute(const std::string& text, size_t tagStart, size_t tagEnd,
                                       const std::string& name) {
    // The name can also turn up inside a longer name: looking for width in stroke-width="2" meets
    // it after a hyphen, not white space, so the search goes on one character further.
    for (size_t at = text.find(name, tagStart); at != std::string::npos && at < tagEnd;
         at = text.find(name, at + 1)) {
        const size_t equals = at + name.size();
        const bool startsName = at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])) != 0;
        // The test against tagEnd comes before the characters are read, so no read goes past the
        // tag. The equals sign and the quote must follow the name directly.
        if (!startsName || equals + 1 >= tagEnd || text[equals] != '=' ||
            (text[equals + 1] != '"' && text[equals + 1] != '\'')) {
            continue;
        }
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside. A closing quote beyond tagEnd means the value itself holds a '>', and no value
        // is returned.
        const size_t end = text.find(text[equals + 1], equals + 2);
        if (end == std::string::npos || end > tagEnd) {
            return std::nullopt;
        }
        return Attribute{equals + 2, end};
    }
    return std::nullopt;
}

// "40" and "40px" both give 40, while "40.5", "100%", "2em" and "0" give nothing.
std::optional<int> PlainPixels(std::string_view value) {
    if (value.ends_with("px")) {
        value.remove_suffix(2);
    }
    int pixels = 0;
    // from_chars stops at the first character that is no digit without calling it an error, so the
    // end position has to be checked too. A number too large for an int does come back as an
    // error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    if (error != std::errc() || end != value.data() + value.size() || pixels <= 0) {
        return std::nullopt;
    }
    return pixels;
}

// start is the position of '<' and end that of the closing '>', so text inserted at end lands just
// before the '>'.
struct RootTag {
    size_t start = 0;
    size_t end = 0;
};

// The first "<svg" in the text is taken as the root, so an XML declaration may come before it.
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

// The tags of a document between < and >, comments and the XML declaration left out; empty when
// anything but white space lies between them.
std::optional<std::vector<std::string_view>> Tags(std::string_view text) {
    // These views point into the text passed in, which must outlive them.
    std::vector<std::string_view> tags;
    size_t at = 0;
    while (true) {
        const size_t open = text.find('<', at);
        // With no further '<' this is the whole rest of the document, so text after the last tag
        // is checked as well.
        const auto between = text.substr(at, open == std::string_view::npos ? text.npos : open - at);
        if (!std::all_of(between.begin(), between.end(),
                         [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) {
            return std::nullopt;
        }
        if (open == std::string_view::npos) {
            return tags;
        }
        const bool comment = text.substr(open).starts_with("<!--");
        // A comment may hold '>' characters, so only "-->" ends it.
        const size_t close = comment ? text.find("-->", open) : text.find('>', open);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        if (!comment && !text.substr(open).starts_with("<?")) {
            tags.push_back(text.substr(open + 1, close - open - 1));
        }
        at = close + (comment ? 3 : 1);
    }
}

// The element's name and attributes (name="value" pairs, either quotes); empty when the tag holds
// anything else or an attribute twice.
std::optional<std::pair<std::string, std::map<std::string, std::string>>> Element(std::string_view tag) {
    // The slash of a self-closing tag would otherwise be read as the start of another attribute.
    if (tag.ends_with('/')) {
        tag.remove_suffix(1);
    }
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t at = 0;
    while (at < tag.size() && !isSpace(tag[at])) {
        ++at;
    }
    std::pair<std::string, std::map<std::string, std::string>> element{std::string(tag.substr(0, at)), {}};
    // Each round skips white space, reads one name and quoted value, and goes on just after the
    // closing quote.
    while (true) {
        while (at < tag.size() && isSpace(tag[at])) {
            ++at;
        }
        if (at == tag.size()) {
            return element;
        }
        // The name is whatever stands before the next equals sign, spaces included. In a tag
        // holding a b="1" it comes out as "a b", which OnlyAttributes then finds on no list.
        const size_t equals = tag.find('=', at);
        if (equals == std::string_view::npos || equals + 1 >= tag.size() ||
            (tag[equals + 1] != '"' && tag[equals + 1] != '\'')) {
            return std::nullopt;
        }
        const size_t end = tag.find(tag[equals + 1], equals + 2);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string name(tag.substr(at, equals - at));
        // emplace keeps the first value and reports false when the name is already there.
        if (!element.second.emplace(name, std::string(tag.substr(equals + 2, end - equals - 2))).second) {
            return std::nullopt;
        }
        at = end + 1;
    }
}

// Works from a list of what is allowed, so an attribute that could change the picture, such as rx
// or transform, is refused without being known here. No attributes at all passes.
bool OnlyAttributes(const std::map<std::string, std::string>& attributes,
                    const std::set<std::string>& allowed) {
    return std::all_of(attributes.begin(), attributes.end(),
                       [&allowed](const auto& attribute) { return allowed.contains(attribute.first); });
}

std::string ValueOr(const std::map<std::string, std::string>& attributes, const std::string& name,
                    const std::string& otherwise) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? otherwise : found->second;
}

// A single rectangle filling the whole "0 0 W H" view, with a plain fill and nothing else.
bool IsOneFullRectangle(const std::string& svgText) {
    const auto tags = Tags(svgText);
    // The accepted shape is exactly an opening svg tag, a self-closing rect and "/svg". A rect
    // with its own closing tag makes four tags and is refused.
    if (!tags || tags->size() != 3 || (*tags)[2] != "/svg" || !(*tags)[1].ends_with('/')) {
        return false;
    }
    const auto root = Element((*tags)[0]);
    const auto rect = Element((*tags)[1]);
    if (!root || !rect || root->first != "svg" || rect->first != "rect" ||
        !OnlyAttributes(root->second, {"xmlns", "width", "height", "viewBox"}) ||
        !OnlyAttributes(rect->second, {"x", "y", "width", "height", "fill", "fill-opacity"})) {
        return false;
    }
    const std::string view = ValueOr(root->second, "viewBox", "");
    const std::string prefix = "0 0 ";
    // For "0 0 40 20" the gap is at position 6, which leaves "40" as the width and "20" as the
    // height.
    const size_t gap = view.find(' ', prefix.size());
    if (!view.starts_with(prefix) || gap == std::string::npos) {
        return false;
    }
    const std::string viewWidth = view.substr(prefix.size(), gap - prefix.size());
    const std::string viewHeight = view.substr(gap + 1);
    // Sizes are compared as text, so "40" and "40.0" do not match. Such a refusal only costs the
    // short cut of drawing a fill. A fill must be a '#' colour, which keeps out references to
    // gradients.
    return ValueOr(rect->second, "x", "0") == "0" && ValueOr(rect->second, "y", "0") == "0" &&
           ValueOr(rect->second, "width", "") == viewWidth &&
           ValueOr(rect->second, "height", "") == viewHeight &&
           ValueOr(rect->second, "fill", "").starts_with('#');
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

// With 100 x 100 asked for, a root of width="40" height="20" ends up with width="100" height="100"
// preserveAspectRatio="none" viewBox="0 0 40 20", so the old coordinates are stretched over the
// new size.
std::string SvgRasteriser::Resized(const std::string& svgText, int width, int height) {
    const auto root = FindRoot(svgText);
    const auto declared = DeclaredSize(svgText);
    // A root that already has preserveAspectRatio is left alone, because XML does not allow the
    // same attribute twice in a tag.
    if (!root || !declared || FindAttribute(svgText, root->start, root->end, "preserveAspectRatio")) {
        return {};
    }
    // Both are present, since DeclaredSize has just read them from the same tag, so they are used
    // below without a check.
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
    // The two may stand in either order, and a new number with more or fewer digits shifts
    // everything behind it.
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
    // SDL reads this memory in place instead of copying it, so the document has to stay alive
    // until the source is closed.
    SDL_RWops* source = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SurfacePointer surface(IMG_LoadSizedSVG_RW(source, width, height));
    // The loader leaves the source open, so it is closed here whether or not a surface came back.
    SDL_RWclose(source);
    return surface;
}

std::optional<SDL_Color> SvgRasteriser::FlatColour(const std::string& svgText) {
    if (!IsOneFullRectangle(svgText)) {
        return std::nullopt;
    }
    // The colour is the rasteriser's own, rounding included.
    const SDL_Point size = DeclaredSize(svgText).value_or(SDL_Point{16, 16});
    // Made at the declared size, or at 16 x 16 when the root declares none in plain pixels.
    const SurfacePointer surface = Rasterise(svgText, size.x, size.y);
    // The loop below reads each pixel as one Uint32, which holds only for four bytes per pixel.
    if (!surface || surface->format->BytesPerPixel != 4) {
        return std::nullopt;
    }
    const Uint32 first = *static_cast<const Uint32*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than the width times four, so the step is
        // taken in bytes before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        // One pixel that differs from the first, such as a softened edge, rules out a fill.
        if (!std::all_of(row, row + surface->w, [first](Uint32 pixel) { return pixel == first; })) {
            return std::nullopt;
        }
    }
    SDL_Color colour;
    SDL_GetRGBA(first, surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

bool SvgRasteriser::IsOpaque(SDL_Surface& surface) {
    const Uint32 alpha = surface.format->Amask;
    if (alpha == 0 || surface.format->BytesPerPixel != 4) {
        // Without an alpha mask there is nothing to see through, so the answer is true. With one,
        // but in another pixel size, the pixels are not examined and the answer is false.
        return alpha == 0;
    }
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        // All alpha bits must be set: with a mask of 0xFF000000, a pixel of 0xFE112233 leaves
        // 0xFE000000 and ends the search.
        if (!std::all_of(row, row + surface.w, [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; })) {
            return false;
        }
    }
    return true;
}

} // namespace Engine::Sdl
