#pragma once

#include "engine/Settings.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteCatalog.h"

#include <filesystem>
#include <memory>

namespace Engine::Sdl {

// The sprite files and fonts of a run, made once at start-up whether or not anything is ever drawn.
// While it lives the engine measures text with the real fonts and sizes sprites by their files, so a
// headless run lays out exactly as the window does; destroying it puts the previous lookups back.
class RenderingServices {
public:
    // Throws std::runtime_error when the fonts are not in fontFolder (see FontLibrary).
    RenderingServices(const std::filesystem::path& spriteFolder, const std::filesystem::path& fontFolder);
    // Sprites from <assets>/sprites, fonts from the "FontDirectory" setting.
    RenderingServices(const Settings& settings, const std::filesystem::path& assetsFolder);
    ~RenderingServices();
    RenderingServices(const RenderingServices&) = delete;
    RenderingServices& operator=(const RenderingServices&) = delete;

    SpriteCatalog& Sprites() const { return *sprites; }
    FontLibrary& Fonts() const { return *fonts; }

private:
    std::unique_ptr<SpriteCatalog> sprites;
    std::shared_ptr<FontLibrary> fonts;
    SpriteRenderer::NaturalSizeLookup previousLookup;
    std::shared_ptr<const TextMeasurer> previousMeasurer;
};

} // namespace Engine::Sdl
