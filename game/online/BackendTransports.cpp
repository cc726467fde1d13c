#include "game/online/BackendTransports.h"

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "library/online/OffTransport.h"

#ifndef __EMSCRIPTEN__
#include "game/online/EmbeddedTransport.h"
#include "library/online/HttpTransport.h"
#endif

namespace Zintra::Cloud {

using namespace Orvalis::Cloud::PlayfabIntegration;

std::unique_ptr<BackendTransport> MakeBackendTransport(const BackendChoice& choice,
                                                       Engine::Application& application) {
#ifdef __EMSCRIPTEN__
    (void)application;
    if (choice.kind != BackendChoice::Kind::Off) {
        Engine::Log::Info("PlayFabManager: the page has no backend yet, it plays offline.");
    }
    return std::make_unique<OffTransport>();
#else
    switch (choice.kind) {
    case BackendChoice::Kind::Off:
        return std::make_unique<OffTransport>();
    case BackendChoice::Kind::Http:
        return std::make_unique<HttpTransport>(choice.address);
    case BackendChoice::Kind::Embedded:
        try {
            return std::make_unique<EmbeddedTransport>(application.PersistentDataPath(), choice.titleId);
        } catch (const std::exception& failure) {
            Engine::Log::Error(std::string("PlayFabManager: the built-in backend cannot start: ") +
                               failure.what());
            return std::make_unique<OffTransport>();
        }
    }
    return std::make_unique<OffTransport>();
#endif
}

} // namespace Zintra::Cloud
