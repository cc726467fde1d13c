/*
 * Carries out the notice's buttons through the application; the store page is requested before the
 * app quits, which happens only when the flag is set.
 */
#include "game/online/AppUpdateNotice.h"

#include "engine/app/Application.h"

#include <utility>

namespace Zintra::Cloud {

AppUpdateNotice::AppUpdateNotice(Engine::Application& app, std::string storePageUrl)
    : app(app), storePageUrl(std::move(storePageUrl)) {}

void AppUpdateNotice::OnUpdateSelected() {
    app.OpenURL(storePageUrl);
    if (closeAppOnUpdateEvent) {
        app.Quit();
    }
}

void AppUpdateNotice::OnCloseSelected() {
    app.Quit();
}

} // namespace Zintra::Cloud
