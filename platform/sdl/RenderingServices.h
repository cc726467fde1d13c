#pragma once

#include "engine/Settings.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteCatalog.h"

#include <filesystem>
#include <memory>

namespace Engine::Sdl {

// The sprite files and fonts of a run, made once at start-up whether or not anything is ever drawn.
// While it lives the engine measures text with the real fonts and sizes sprites by their files, so a
// headless run lays out exactly as the window does; destroying it puts the previous lookups back.
class RenderingServices {
public:
    // Throws std::runtime_error when the fonts are not in fontFolder (see FontLibrary). Without a
    // cache folder every sprite is rasterised anew.
    RenderingServices(const std::filesystem::path& spriteFolder, const std::filesystem::path& fontFolder,
                      const std::filesystem::path& spriteCacheFolder = {});
    // Sprites from <assets>/sprites, fonts from the "FontDirectory" setting, rasterised sprites kept
    // in the player's cache folder.
    RenderingServices(const Settings& settings, const std::filesystem::path& assetsFolder);
    ~RenderingServices();
    RenderingServices(const RenderingServices&) = delete;
    RenderingServices& operator=(const RenderingServices&) = delete;

    SpriteCatalog& Sprites() const { return *sprites; }
    FontLibrary& Fonts() const { return *fonts; }
    // Null when sprites are not kept between runs.
    const SpriteCache* Cache() const { return spriteCache.get(); }

private:
    std::unique_ptr<SpriteCatalog> sprites;
    std::shared_ptr<FontLibrary> fonts;
    std::unique_ptr<SpriteCache> spriteCache;
    SpriteRenderer::NaturalSizeLookup previousLookup;
    std::shared_ptr<const TextMeasurer> previousMeasurer;
};

} // namespace Engine::Sdl
