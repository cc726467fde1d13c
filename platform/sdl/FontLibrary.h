#pragma once

#include "platform/sdl/SdlPointers.h"

#include <filesystem>
#include <map>
#include <utility>

namespace Engine::Sdl {

// The game's two faces (regular and bold DejaVu Sans) opened once per pixel size.
class FontLibrary {
public:
    static constexpr const char* FOLDER_SETTING = "FontDirectory";
    static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

    // Throws std::runtime_error naming the setting and the path when a face is not there, so a
    // machine without the fonts fails at start-up with a message that says what to fix.
    explicit FontLibrary(std::filesystem::path folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Never null for a pixel size of at least 1 (smaller sizes are raised to 1).
    TTF_Font* Get(int pixelSize, bool bold);

    // The engine sizes text by the height of one line; this is the font size whose lines are that
    // many pixels apart.
    int SizeForLineHeight(float linePixels);

private:
    std::filesystem::path folder;
    std::map<std::pair<int, bool>, FontPointer> fonts;
    float lineHeightPerSize = 0.0f;
};

} // namespace Engine::Sdl
