#pragma once

#include "platform/sdl/SdlPointers.h"

#include <optional>
#include <string>

namespace Engine::Sdl {

// Turns an SVG document into pixels of exactly the size asked for, stretched to fit when the
// proportions differ. Keeps no state, so several threads may rasterise at once.
class SvgRasteriser {
public:
    // Null when the document cannot be read. A root without a width and height in pixels cannot be
    // stretched: it comes out at the loader's nearest size of its own proportions.
    static SurfacePointer Rasterise(const std::string& svgText, int width, int height);

    // The width and height the root element declares in plain pixels; empty when it declares them in
    // other units or not at all (the loader then has to measure the document).
    static std::optional<SDL_Point> DeclaredSize(const std::string& svgText);

    static bool IsOpaque(SDL_Surface& surface);

    // The one colour of every pixel, at any size, of a document that is a single filled rectangle
    // covering its whole view (a backdrop, a band), as the rasteriser makes it; empty for any other
    // document. Such a sprite can be drawn as a fill, with no texture to make or copy.
    static std::optional<SDL_Color> FlatColour(const std::string& svgText);

private:
    // The document with its root declaring width x height pixels and its view stretched to them, or
    // empty when the root has no size to rewrite.
    static std::string Resized(const std::string& svgText, int width, int height);
};

} // namespace Engine::Sdl
