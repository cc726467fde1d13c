/*
 * Opens http and https addresses in a new browser tab; any other address is logged and dropped.
 */
#include "platform/web/BrowserApplication.h"

#include "engine/Log.h"

#include <emscripten.h>

namespace Platform::Web {

BrowserApplication::BrowserApplication(Engine::ApplicationOptions options)
    : DesktopApplication(std::move(options)) {}

bool BrowserApplication::OpensInBrowser(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void BrowserApplication::OpenURL(const std::string& url) {
    if (!OpensInBrowser(url)) {
        Engine::Log::Warning("OpenURL: only web addresses open from the page, not \"" + url + "\".");
        return;
    }
    // noopener and noreferrer keep the opened page from getting a handle on the game's window or
    // its address.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

} // namespace Platform::Web
