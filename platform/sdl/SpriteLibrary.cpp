#include "platform/sdl/SpriteLibrary.h"

#include "engine/Log.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine::Sdl {

namespace {

// Enough sizes for a sprite drawn on the world and on a canvas at once, or animated in scale,
// without keeping every size it ever passed through.
constexpr size_t MAX_SIZES_PER_SPRITE = 6;
// Larger rasterisations are refused: a runaway scale must not exhaust memory.
constexpr int MAX_RASTER_SIDE = 4096;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SpriteSlice ParseSlice(const std::string& svgText) {
    const std::string key = "data-slice=\"";
    const size_t start = svgText.find(key);
    if (start == std::string::npos) {
        return {};
    }
    std::istringstream numbers(svgText.substr(start + key.size(), svgText.find('"', start + key.size())));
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

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, const std::filesystem::path& spriteFolder)
    : renderer(renderer) {
    std::error_code error;
    if (!std::filesystem::is_directory(spriteFolder, error)) {
        Log::Error("SpriteLibrary: sprite folder '" + spriteFolder.string() + "' does not exist.");
        return;
    }
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::recursive_directory_iterator(spriteFolder, error)) {
        std::string extension = item.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (item.is_regular_file() && (extension == ".svg" || extension == ".png")) {
            found.push_back(item.path());
        }
    }
    // Sorted so that which of two same-named files wins does not depend on the file system.
    std::sort(found.begin(), found.end());
    for (const auto& file : found) {
        const std::string name = file.stem().string();
        if (files.contains(name)) {
            Log::Warning("SpriteLibrary: sprite '" + name + "' is defined twice; using " +
                         files[name].file.string() + ", ignoring " + file.string() + ".");
            continue;
        }
        Entry entry;
        entry.file = file;
        std::string extension = file.extension().string();
        entry.isSvg = extension == ".svg" || extension == ".SVG";
        files.emplace(name, std::move(entry));
    }
}

SpriteLibrary::Entry* SpriteLibrary::Find(const std::string& name) {
    auto found = files.find(name);
    if (found == files.end()) {
        ReportMissing(name, "no such sprite under the sprite folder");
        return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.loaded && !Load(entry, name)) {
        return nullptr;
    }
    return entry.broken ? nullptr : &entry;
}

bool SpriteLibrary::Load(Entry& entry, const std::string& name) {
    entry.loaded = true;
    if (entry.isSvg) {
        entry.svgText = ReadText(entry.file);
        // Checked here because the SVG loader leaks what it parsed when handed something else.
        if (entry.svgText.find("<svg") == std::string::npos) {
            entry.broken = true;
            ReportMissing(name, entry.file.string() + " is not an SVG document");
            return false;
        }
        entry.slice = ParseSlice(entry.svgText);
        SDL_RWops* source = SDL_RWFromConstMem(entry.svgText.data(), static_cast<int>(entry.svgText.size()));
        SurfacePointer natural(IMG_LoadSizedSVG_RW(source, 0, 0));
        SDL_RWclose(source);
        if (!natural || natural->w <= 0 || natural->h <= 0) {
            entry.broken = true;
            ReportMissing(name, std::string("cannot read ") + entry.file.string() + ": " + IMG_GetError());
            return false;
        }
        entry.naturalSize = {natural->w, natural->h};
        return true;
    }
    TexturePointer texture(IMG_LoadTexture(renderer, entry.file.string().c_str()));
    if (!texture) {
        entry.broken = true;
        ReportMissing(name, std::string("cannot read ") + entry.file.string() + ": " + IMG_GetError());
        return false;
    }
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &entry.naturalSize.x, &entry.naturalSize.y);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entry.textures.emplace_back(entry.naturalSize.x, std::move(texture));
    return true;
}

std::optional<SDL_Point> SpriteLibrary::NaturalSize(const std::string& name) {
    Entry* entry = Find(name);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->naturalSize;
}

SpriteSlice SpriteLibrary::Slice(const std::string& name) {
    Entry* entry = Find(name);
    return entry == nullptr ? SpriteSlice{} : entry->slice;
}

SpriteTexture SpriteLibrary::Texture(const std::string& name, int width, int height) {
    Entry* entry = Find(name);
    if (entry == nullptr) {
        return {};
    }
    if (!entry->isSvg) {
        auto& texture = entry->textures.front();
        return {texture.second.get(), entry->naturalSize.x, entry->naturalSize.y};
    }
    return Rasterise(*entry, width, height);
}

SpriteTexture SpriteLibrary::Rasterise(Entry& entry, int width, int height) {
    // The rasteriser keeps the aspect ratio, so rasterise at the scale of the axis that needs the
    // most pixels and let the draw squeeze the other one.
    const double scale = std::max(static_cast<double>(width) / entry.naturalSize.x,
                                  static_cast<double>(height) / entry.naturalSize.y);
    const int pixelWidth =
        std::clamp(static_cast<int>(std::ceil(entry.naturalSize.x * scale - 1e-6)), 1, MAX_RASTER_SIDE);
    const int pixelHeight =
        std::clamp(static_cast<int>(std::ceil(entry.naturalSize.y * scale - 1e-6)), 1, MAX_RASTER_SIDE);
    auto cached = std::find_if(entry.textures.begin(), entry.textures.end(),
                               [&](const auto& item) { return item.first == pixelWidth; });
    if (cached != entry.textures.end()) {
        std::rotate(cached, cached + 1, entry.textures.end());
        SpriteTexture result{entry.textures.back().second.get(), 0, 0};
        SDL_QueryTexture(result.texture, nullptr, nullptr, &result.width, &result.height);
        return result;
    }
    SDL_RWops* source = SDL_RWFromConstMem(entry.svgText.data(), static_cast<int>(entry.svgText.size()));
    SurfacePointer surface(IMG_LoadSizedSVG_RW(source, pixelWidth, pixelHeight));
    SDL_RWclose(source);
    if (!surface) {
        return {};
    }
    TexturePointer texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) {
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (entry.textures.size() >= MAX_SIZES_PER_SPRITE) {
        entry.textures.erase(entry.textures.begin());
    }
    entry.textures.emplace_back(pixelWidth, std::move(texture));
    return {entry.textures.back().second.get(), surface->w, surface->h};
}

size_t SpriteLibrary::CachedTextureCount() const {
    size_t count = 0;
    for (const auto& [name, entry] : files) {
        count += entry.textures.size();
    }
    return count;
}

void SpriteLibrary::ReportMissing(const std::string& name, const std::string& reason) {
    if (reported.insert(name).second) {
        Log::Warning("SpriteLibrary: sprite '" + name + "' cannot be drawn (" + reason + ").");
    }
}

} // namespace Engine::Sdl
