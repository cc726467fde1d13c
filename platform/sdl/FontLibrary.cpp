/*
 * Checks that both faces exist, then opens each size on first request and keeps it until the
 * library is destroyed.
 */
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::Sdl {

FontLibrary::FontLibrary(std::filesystem::path fontFolder) : folder(std::move(fontFolder)) {
    // Checked before the font engine starts, so a throw here leaves nothing to shut down. The
    // error code makes an unreadable path count as absent instead of throwing its own exception.
    for (const char* file : {REGULAR_FILE, BOLD_FILE}) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(folder / file, error)) {
            throw std::runtime_error(std::string("FontLibrary: font folder '") + folder.string() +
                                     "' (setting \"" + FOLDER_SETTING + "\") has no " + file +
                                     "; install the DejaVu fonts or point the setting at them.");
        }
    }
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("FontLibrary: cannot start the font engine: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while the font engine is still running.
    fonts.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    // Raised before the lookup, so sizes 0 and 1 share one entry.
    pixelSize = std::max(pixelSize, 1);
    auto& font = fonts[{pixelSize, bold}];
    if (!font) {
        const auto file = folder / (bold ? BOLD_FILE : REGULAR_FILE);
        font.reset(TTF_OpenFont(file.string().c_str(), pixelSize));
        if (!font) {
            throw std::runtime_error("FontLibrary: cannot open " + file.string() + ": " + TTF_GetError());
        }
    }
    return font.get();
}

int FontLibrary::SizeForLineHeight(float linePixels) {
    if (lineHeightPerSize == 0.0f) {
        constexpr int REFERENCE_SIZE = 100;
        lineHeightPerSize = static_cast<float>(TTF_FontLineSkip(Get(REFERENCE_SIZE, false))) / REFERENCE_SIZE;
    }
    return std::max(1, static_cast<int>(std::lround(linePixels / lineHeightPerSize)));
}

} // namespace Engine::Sdl
