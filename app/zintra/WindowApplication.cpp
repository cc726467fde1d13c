/*
 * Picks the window's application at compile time: the browser's in an Emscripten build, otherwise
 * the desktop's, which gets SDL's clipboard before it is handed to the caller as the base type.
 */
#include "app/zintra/WindowApplication.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserApplication.h"
#else
#include "engine/app/DesktopApplication.h"
#include "platform/sdl/SdlClipboard.h"
#endif

namespace Zintra::App {

std::unique_ptr<Engine::Application> WindowApplication(Engine::ApplicationOptions options) {
#ifdef __EMSCRIPTEN__
    return std::make_unique<Platform::Web::BrowserApplication>(std::move(options));
#else
    auto desktop = std::make_unique<Engine::DesktopApplication>(std::move(options));
    desktop->SetClipboard(std::make_unique<Engine::Sdl::SdlClipboard>());
    return desktop;
#endif
}

} // namespace Zintra::App
