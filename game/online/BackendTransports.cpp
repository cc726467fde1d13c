/*
 * Creates the transport that fits the chosen backend, with one set of rules for web builds and
 * another for the rest. Where a kind has no other transport to return, the result is an
 * OffTransport and not null.
 */
#include "game/online/BackendTransports.h"

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "library/online/OffTransport.h"
#include "library/online/http/HttpTransport.h"

#ifdef __EMSCRIPTEN__
#include "library/online/FetchTransport.h"
#else
#include "game/online/EmbeddedTransport.h"
#endif

namespace Zintra::Cloud {

using namespace Orvalis::Cloud::PlayfabIntegration;

std::unique_ptr<BackendTransport> MakeBackendTransport(const BackendChoice& choice,
                                                       Engine::Application& application,
                                                       const BackendChoice::HttpTransportMaker& makeHttp) {
#ifdef __EMSCRIPTEN__
    (void)application;
    (void)makeHttp;
    switch (choice.kind) {
    case BackendChoice::Kind::Off:
        return std::make_unique<OffTransport>();
    case BackendChoice::Kind::Http:
        // A title id alone names the hosted service; the page's title comes from its own server.
        if (choice.address != HttpTransport::HostedBaseAddress(choice.titleId)) {
            Engine::Log::Info("PlayFabManager: the page talks to the server it came from, not to " +
                              choice.address + ".");
        }
        // On the web both remaining kinds leave the switch and end in the same FetchTransport.
        break;
    case BackendChoice::Kind::Embedded:
        break;
    }
    return std::make_unique<FetchTransport>();
#else
    switch (choice.kind) {
    case BackendChoice::Kind::Off:
        return std::make_unique<OffTransport>();
    case BackendChoice::Kind::Http:
        // The maker is called without a test, so it must be set for this kind; what it throws
        // reaches the caller.
        return makeHttp(choice.address);
    case BackendChoice::Kind::Embedded:
        // Only the embedded backend is guarded: if its constructor throws, the error is logged and
        // the game goes on offline.
        try {
            return std::make_unique<EmbeddedTransport>(application.PersistentDataPath(), choice.titleId);
        } catch (const std::exception& failure) {
            Engine::Log::Error(std::string("PlayFabManager: the built-in backend cannot start: ") +
                               failure.what());
            return std::make_unique<OffTransport>();
        }
    }
    // Reached only by a value outside the enum, as each case above returns.
    return std::make_unique<OffTransport>();
#endif
}

} // namespace Zintra::Cloud
