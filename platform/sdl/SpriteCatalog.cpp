/*
 * Scans a folder tree once for SVG and PNG files, indexes them by file stem, and reads a file only
 * when its sprite is first asked for. The constructor fills the map and nothing is added later, so
 * indexes and returned pointers hold as long as the catalog. Find runs Load on first use and keeps
 * the outcome, good or bad; NaturalSize builds on it. Failures of both go through ReportMissing.
 */
#include "platform/sdl/SpriteCatalog.h"

#include "engine/Log.h"
#include "platform/sdl/SdlPointers.h"
#include "platform/sdl/SvgRasteriser.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace Engine::Sdl {

namespace {

std::string Lowercase(std::string text) {
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A file that cannot be opened gives an empty string, which Load then turns down for lacking
// "<svg".
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the first match in the text. "4 8 4 8" gives left 4, top 8, right 4, bottom 8, and "6"
// gives 6 on each side; two, three or no numbers give an unsliced sprite.
SpriteSlice ParseSlice(const std::string& svgText) {
    const std::string key = "data-slice=\"";
    const size_t start = svgText.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const size_t valuesStart = start + key.size();
    std::istringstream numbers(svgText.substr(valuesStart, svgText.find('"', valuesStart) - valuesStart));
    std::vector<float> values;
    float value = 0;
    while (numbers >> value) {
        values.push_back(value);
    }
    if (values.size() == 1) {
        return {values[0], values[0], values[0], values[0]};
    }
    if (values.size() == 4) {
        return {values[0], values[1], values[2], values[3]};
    }
    return {};
}

} // namespace

SpriteCatalog::SpriteCatalog(const std::filesystem::path& spriteFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(spriteFolder, error)) {
        Log::Error("SpriteCatalog: sprite folder '" + spriteFolder.string() + "' does not exist.");
        return;
    }
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::recursive_directory_iterator(spriteFolder, error)) {
        const std::string extension = Lowercase(item.path().extension().string());
        if (item.is_regular_file() && (extension == ".svg" || extension == ".png")) {
            found.push_back(item.path());
        }
    }
    // Sorted so that which of two same-named files wins does not depend on the file system.
    std::sort(found.begin(), found.end());
    for (const auto& file : found) {
        const std::string name = file.stem().string();
        // The folder is not part of the name: a/x.svg and b/x.png clash, and a/x.svg wins by
        // sorting first.
        if (entries.contains(name)) {
            Log::Warning("SpriteCatalog: sprite '" + name + "' is defined twice; using " +
                         entries[name].sprite.file.string() + ", ignoring " + file.string() + ".");
            continue;
        }
        Entry entry;
        entry.sprite.file = file;
        entry.sprite.isSvg = Lowercase(file.extension().string()) == ".svg";
        // Taken before the insertion, and duplicates never get here, so indexes run from 0 to
        // Count() - 1 without gaps. SpriteLibrary sizes its texture table by Count() and relies on
        // this.
        entry.sprite.index = entries.size();
        entries.emplace(name, std::move(entry));
    }
}

const SpriteCatalog::Sprite* SpriteCatalog::Find(const std::string& name) {
    // A sprite drawn is asked for twice in a row: its size for its bounds, then its texture.
    if (lastFound == nullptr || lastFoundName != name) {
        auto found = entries.find(name);
        if (found == entries.end()) {
            ReportMissing(name, "no such sprite under the sprite folder");
            return nullptr;
        }
        // Map elements stay where they are, so this pointer remains good between calls.
        lastFound = &found->second;
        lastFoundName = name;
    }
    Entry& entry = *lastFound;
    if (!entry.loaded) {
        // Set whatever Load returns: a broken file is not read again on every draw.
        entry.loaded = true;
        entry.broken = !Load(entry, name);
    }
    return entry.broken ? nullptr : &entry.sprite;
}

std::optional<SDL_Point> SpriteCatalog::NaturalSize(const std::string& name) {
    const Sprite* sprite = Find(name);
    if (sprite == nullptr) {
        return std::nullopt;
    }
    return sprite->naturalSize;
}

bool SpriteCatalog::Load(Entry& entry, const std::string& name) {
    Sprite& sprite = entry.sprite;
    SurfacePointer natural;
    if (sprite.isSvg) {
        // Taken before the text: a file changed in between is then only rasterised anew next time.
        std::error_code unknown;
        // The error_code overloads keep a file that has vanished since the scan from throwing.
        sprite.modified = std::filesystem::last_write_time(sprite.file, unknown);
        sprite.fileSize = std::filesystem::file_size(sprite.file, unknown);
        sprite.svgText = ReadText(sprite.file);
        // Checked here because the SVG loader leaks what it parsed when handed something else.
        if (sprite.svgText.find("<svg") == std::string::npos) {
            ReportMissing(name, sprite.file.string() + " is not an SVG document");
            return false;
        }
        // Slice and flat colour come before the size, because a declared size returns early.
        sprite.slice = ParseSlice(sprite.svgText);
        sprite.flatColour = SvgRasteriser::FlatColour(sprite.svgText);
        // Reading the size off the root spares rasterising the whole document just to measure it.
        if (const auto declared = SvgRasteriser::DeclaredSize(sprite.svgText)) {
            sprite.naturalSize = *declared;
            return true;
        }
        // The stream reads svgText in place, and the loader leaves it open, hence the explicit
        // close. Zero by zero asks for the document's own size.
        SDL_RWops* source =
            SDL_RWFromConstMem(sprite.svgText.data(), static_cast<int>(sprite.svgText.size()));
        natural.reset(IMG_LoadSizedSVG_RW(source, 0, 0));
        SDL_RWclose(source);
    } else {
        // Decoded only to be measured; SpriteLibrary loads its texture from the file itself.
        natural.reset(IMG_Load(sprite.file.string().c_str()));
    }
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        ReportMissing(name, "cannot read " + sprite.file.string() + ": " + IMG_GetError());
        return false;
    }
    sprite.naturalSize = {natural->w, natural->h};
    return true;
}

void SpriteCatalog::ReportMissing(const std::string& name, const std::string& reason) {
    // Keyed by name alone, so a later, different reason for the same name is not logged.
    if (reported.insert(name).second) {
        Log::Warning("SpriteCatalog: sprite '" + name + "' cannot be drawn (" + reason + ").");
    }
}

} // namespace Engine::Sdl
