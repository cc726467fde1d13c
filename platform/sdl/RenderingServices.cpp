/*
 * Creates the sprite catalogue, the fonts and, where possible, the sprite cache, then hooks the
 * first two into the engine's global size lookup and text measurer. The hooks that were there
 * before are kept and put back on destruction. Overlapping instances must therefore be destroyed
 * in the reverse order of their creation, or a later one would restore a hook of one already gone.
 */
#include "platform/sdl/RenderingServices.h"

#include "platform/sdl/FontTextMeasurer.h"

namespace Engine::Sdl {

namespace {
// The page keeps no sprite cache: it has no compression library to write one with.
std::filesystem::path PlayerSpriteCacheFolder() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    return SpriteCache::DefaultFolder();
#endif
}
} // namespace

RenderingServices::RenderingServices(const std::filesystem::path& spriteFolder,
                                     const std::filesystem::path& fontFolder,
                                     [[maybe_unused]] const std::filesystem::path& spriteCacheFolder)
    : sprites(std::make_unique<SpriteCatalog>(spriteFolder)),
      fonts(std::make_shared<FontLibrary>(fontFolder)) {
#ifndef __EMSCRIPTEN__
    if (!spriteCacheFolder.empty()) {
        spriteCache = std::make_unique<SpriteCache>(spriteCacheFolder);
        // An unusable cache is dropped, so that a null Cache() is the one sign callers have to
        // check.
        if (!spriteCache->Usable()) {
            spriteCache.reset();
        }
    }
#endif
    // The lookup holds a bare pointer to the catalogue, so it must not be called once this object
    // is destroyed.
    previousLookup = SpriteRenderer::SetNaturalSizeLookup([catalog = sprites.get()](const std::string& name) {
        std::optional<Vector2> size;
        if (const auto natural = catalog->NaturalSize(name)) {
            size = Vector2{static_cast<float>(natural->x), static_cast<float>(natural->y)};
        }
        return size;
    });
    previousMeasurer = TextMeasurer::Install(std::make_shared<FontTextMeasurer>(fonts));
}

RenderingServices::RenderingServices(const Settings& settings, const std::filesystem::path& assetsFolder)
    : RenderingServices(assetsFolder / "sprites", settings.GetString(FontLibrary::FOLDER_SETTING),
                        PlayerSpriteCacheFolder()) {}

// The body runs before the members are destroyed, so the global lookup is replaced while the
// catalogue it points to still exists.
RenderingServices::~RenderingServices() {
    TextMeasurer::Install(std::move(previousMeasurer));
    SpriteRenderer::SetNaturalSizeLookup(std::move(previousLookup));
}

} // namespace Engine::Sdl
