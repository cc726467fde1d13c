/*
 * Chooses software drawing only when the driver is X11, the player named no driver and the device
 * folder shows no graphics device; every other case is accelerated. Devices are recognised by the
 * names of folder entries alone, none is opened.
 */
#include "platform/sdl/RendererChoice.h"

#include <string_view>
#include <system_error>

namespace Engine::Sdl {

namespace {
bool AnyEntryStartingWith(const std::filesystem::path& folder,
                          std::initializer_list<std::string_view> prefixes) {
    // With an error code the iterator does not throw: a folder that is missing or cannot be read
    // counts as having no matching entry.
    std::error_code missing;
    for (std::filesystem::directory_iterator entry(folder, missing), end; !missing && entry != end;
         entry.increment(missing)) {
        const std::string name = entry->path().filename().string();
        for (const std::string_view prefix : prefixes) {
            if (name.starts_with(prefix)) {
                return true;
            }
        }
    }
    return false;
}
} // namespace

RendererChoice::Renderer RendererChoice::For(const std::string& videoDriver, bool driverNamedByPlayer,
                                             const std::filesystem::path& deviceFolder) {
    // Elsewhere (Wayland) SDL has no window surface of its own to draw into without OpenGL.
    if (driverNamedByPlayer || videoDriver != "x11" || HasGraphicsDevice(deviceFolder)) {
        return Renderer::Accelerated;
    }
    return Renderer::Software;
}

bool RendererChoice::HasGraphicsDevice(const std::filesystem::path& deviceFolder) {
    // Prefixes cover numbered devices: dri/card0, dri/renderD128 or nvidia0 is each enough on its
    // own.
    return AnyEntryStartingWith(deviceFolder / "dri", {"card", "renderD"}) ||
           AnyEntryStartingWith(deviceFolder, {"nvidia"});
}

} // namespace Engine::Sdl
