#pragma once

#include "engine/app/DesktopApplication.h"

namespace Platform::Web {

// The application in a browser page: as on the desktop, except that addresses open in a new tab.
class BrowserApplication : public Engine::DesktopApplication {
public:
    explicit BrowserApplication(Engine::ApplicationOptions options = {});

    // Only web addresses: anything else (a script address above all) would run in the game's page.
    void OpenURL(const std::string& url) override;
    static bool OpensInBrowser(const std::string& url);
};

} // namespace Platform::Web
